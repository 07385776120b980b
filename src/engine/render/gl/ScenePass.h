#pragma once

#include "engine/render/Surface.h"
#include "engine/render/gl/ShadowMaps.h"

namespace palisk {
class Environment;
}

namespace palisk::gl {

/// Draws one view of the scene: culling, the renderers' hooks, shadows, opaque things, the sky, blended things.
class ScenePass {
public:
    ScenePass();
    void Draw(const View& view, const Target& target, Area area);
    /// Draws nothing visible with the next of the usual looks, if one is left. A driver compiles a shader when it first
    /// draws with it, and that is better done during the first pictures than at the first explosion.
    void Rehearse(const Target& target);

private:
    void Collect(const View& view);
    /// False when the view has no sky to show.
    bool QueueSky(const View& view, const Environment& environment);
    void DescribeLight(const View& view, const Environment& environment);
    void UploadUniforms();
    void ChooseLamps(const View& view);
    unsigned FeaturesFor(const DrawQueue::Item& item) const;
    void DrawQueued(const View& view);
    const Program& Apply(const Surface& surface, unsigned features);

    ProgramFamily programs;
    ShadowMaps shadowMaps;
    DrawQueue queue;
    MeshBuffers copied;
    unsigned uniformBuffer = 0;
    ViewUniforms uniforms;
    unsigned shadowFeatures = 0;
    std::vector<Bounds> lampReaches;
    std::size_t rehearsed = 0;

    std::shared_ptr<Mesh> dome;
    std::shared_ptr<const Surface> domeSurface;
    Vec3 domeSun;
    std::shared_ptr<Material> standInSky = Material::Create("Skybox/Gradient");
    std::shared_ptr<Texture> flatBump = Texture::Create(1, 1, {0.5f, 0.5f, 1});
};

}  // namespace palisk::gl
