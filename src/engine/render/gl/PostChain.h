#pragma once

#include "engine/render/PostEffects.h"
#include "engine/render/gl/Program.h"
#include "engine/render/gl/Target.h"
#include "engine/render/gl/View.h"

namespace palisk::gl {

/// The post effects. Each prepares what it needs at low resolution, and one full-size pass applies them all.
class PostChain {
public:
    explicit PostChain(ScratchTargets& targets);

    /// The settings in force for a camera; everything off when it has none.
    static PostProfile ProfileOf(const Camera& camera);
    static bool HasEffects(const PostProfile& profile);

    /// Carries the finished `scene` over to its place in `destination`.
    void Apply(const View& view, const PostProfile& profile, const Target& scene, const Target& destination, Area area);

private:
    const Program& Begin(unsigned features, const Target& source, Vec2 step);
    Target& Shrunk(ScratchTargets::Use use, const Target& scene, unsigned features, Vec4 effect);
    void Blur(Target& picture, float spread);
    void PrepareBloom(const PostProfile::Bloom& bloom, const Target& scene);
    void PrepareOcclusion(const PostProfile::AmbientOcclusion& occlusion, const Target& scene);

    ScratchTargets& scratch;
    ProgramFamily programs;
    unsigned noVertices = 0;
    Vec4 lens;
};

}  // namespace palisk::gl
