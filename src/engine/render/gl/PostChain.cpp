/*
 * Turns a finished scene into the final picture. Apply sets the shared state first, then lets each
 * enabled effect that needs a smaller picture prepare one and leave it bound in its own texture
 * slot, and at last runs one pass that reads them all. Every pass goes through Begin, which picks
 * the shader variant and its source, and then Cover, which draws it.
 */
#include "engine/render/gl/PostChain.h"

#include <epoxy/gl.h>

#include "engine/render/Quality.h"

namespace palisk::gl {
namespace {

using Use = ScratchTargets::Use;

// Bit i must match name i in the constructor's list. The first three bits each select a pass of
// their own, the rest combine freely in the final pass. kBloom serves twice: together with kShrink
// it keeps just the bright parts.
enum Feature : unsigned {
    kShrink = 1 << 0,
    kBlur = 1 << 1,
    kFindOcclusion = 1 << 2,
    kBloom = 1 << 3,
    kDepthOfField = 1 << 4,
    kAntialias = 1 << 5,
    kOcclusion = 1 << 6,
    kMotionBlur = 1 << 7,
};

constexpr float kFilmHeight = 0.024f;         // metres
constexpr float kFullBlurShare = 1.0f / 120;  // of the picture's height: the blur that the blurred picture shows

// Needs a program from Begin and the empty vertex array from Apply. The shader makes the corners
// (-1, -1), (3, -1) and (-1, 3) from the vertex number; what sticks out is clipped.
void Cover(const Target& target, Area area) {
    target.Bind(area);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

unsigned FeaturesOf(const PostProfile& profile) {
    return kBloom * profile.bloom.enabled | kDepthOfField * profile.depthOfField.enabled |
           kAntialias * profile.antialiasing.enabled | kOcclusion * profile.ambientOcclusion.enabled |
           kMotionBlur * profile.motionBlur.enabled;
}

/// The thin-lens circle of confusion of what is infinitely far, as a share of the full blur.
float BlurAtInfinity(const PostProfile::DepthOfField& settings, float tanHalfAngle) {
    const float focalLength = settings.useCameraFov ? kFilmHeight / 2 / tanHalfAngle : settings.focalLength / 1000;
    const float beyondLens = std::max(settings.focusDistance - focalLength, 1e-3f);
    // A 50 mm lens at aperture 2, focused at 10 m: 0.0025 / (2 * 9.95) is 0.000126 m on the film,
    // 0.0052 of its height, and so 0.63 of the full blur. The lower limits above and here keep the
    // divisor positive.
    return focalLength * focalLength / (std::max(settings.aperture, 0.05f) * beyondLens) / kFilmHeight / kFullBlurShare;
}

}  // namespace

PostChain::PostChain(ScratchTargets& targets)
    : scratch(targets),
      programs(kPostShader, {"SHRINK", "BLUR", "FIND_OCCLUSION", "BLOOM", "DEPTH_OF_FIELD", "ANTIALIAS", "OCCLUSION",
                             "MOTION_BLUR"}) {
    glGenVertexArrays(1, &noVertices);
}

PostProfile PostChain::ProfileOf(const Camera& camera) {
    const Ref<PostEffects> effects = camera.GetComponent<PostEffects>();
    PostProfile profile;
    if (effects && effects->IsEnabled() && effects->profile) {
        // A copy, so that the quality setting below does not alter the profile itself. Bloom from
        // MobileBloom counts only when no PostEffects is in force.
        profile = *effects->profile;
        profile.antialiasing.enabled &= Quality::postAntialiasing;
        return profile;
    }
    const Ref<MobileBloom> light = camera.GetComponent<MobileBloom>();
    if (light && light->IsEnabled()) profile.bloom = light->bloom;
    return profile;
}

bool PostChain::HasEffects(const PostProfile& profile) { return FeaturesOf(profile) != 0; }

// The step is in texels of the source. Lens is set each time because every variant keeps its own
// uniforms.
const Program& PostChain::Begin(unsigned features, const Target& source, Vec2 step) {
    const Program& program = programs.Use(features);
    BindTexture(Slot::MainTex, source.color);
    const Vec2 size(source.width, source.height);
    program.Set(Uniform::Step, Vec4(step / size, size));
    program.Set(Uniform::Lens, lens);
    return program;
}

Target& PostChain::Shrunk(Use use, const Target& scene, unsigned features, Vec4 effect) {
    Target& quarter = scratch.Get(use, (scene.width + 3) / 4, (scene.height + 3) / 4);
    Begin(kShrink | features, scene, {1, 1}).Set(Uniform::Effect, effect);
    Cover(quarter, quarter.Whole());
    return quarter;
}

void PostChain::Blur(Target& picture, float spread) {
    // A picture cannot be read while it is drawn into, so the horizontal pass goes to the spare
    // and the vertical one comes back.
    Target& spare = scratch.Get(Use::Spare, picture.width, picture.height);
    Begin(kBlur, picture, {spread, 0});
    Cover(spare, spare.Whole());
    Begin(kBlur, spare, {0, spread});
    Cover(picture, picture.Whole());
}

void PostChain::PrepareBloom(const PostProfile::Bloom& bloom, const Target& scene) {
    // With a threshold of 0.8 and a soft knee of 0.5 this is 0.1: glow sets in at a brightness of
    // 0.7 and is in full proportion from 0.9. The floor of 0.1 keeps some knee for thresholds near
    // or above 1.
    const float knee = bloom.softKnee * std::max(1 - bloom.threshold, 0.1f);
    Target& glow = Shrunk(Use::Bloom, scene, kBloom, {bloom.threshold, knee, 0, 0});
    Blur(glow, Clamp(bloom.radius, 1.0f, 7.0f) * 0.35f);
    BindTexture(Slot::BloomTex, glow.color);
}

void PostChain::PrepareOcclusion(const PostProfile::AmbientOcclusion& occlusion, const Target& scene) {
    Target& shade = scratch.Get(Use::Occlusion, (scene.width + 1) / 2, (scene.height + 1) / 2);
    Begin(kFindOcclusion, scene, {1, 1}).Set(Uniform::Effect, Vec4(occlusion.radius, occlusion.intensity, 0, 0));
    Cover(shade, shade.Whole());
    Blur(shade, 0.65f);
    BindTexture(Slot::OcclusionTex, shade.color);
}

void PostChain::Apply(const View& view, const PostProfile& profile, const Target& scene, const Target& destination,
                      Area area) {
    for (GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST}) glDisable(capability);
    glBindVertexArray(noVertices);
    BindTexture(Slot::DepthTex, scene.depth);
    lens = {view.camera.nearClip, view.camera.farClip, 1 / view.projection[0][0], 1 / view.projection[1][1]};

    if (profile.bloom.enabled) PrepareBloom(profile.bloom, scene);
    if (profile.ambientOcclusion.enabled) PrepareOcclusion(profile.ambientOcclusion, scene);
    if (profile.depthOfField.enabled) {
        Target& blurred = Shrunk(Use::Blurred, scene, 0, {});
        Blur(blurred, 0.6f);
        BindTexture(Slot::BlurredTex, blurred.color);
    }

    // Must follow the preparations, since they switch the program and MainTex. With no features it
    // is a plain copy, which a multisampled camera without effects relies on.
    const Program& program = Begin(FeaturesOf(profile), scene, {1, 1});
    program.Set(Uniform::Effect, Vec4(profile.bloom.intensity, profile.motionBlur.shutterAngle / 360, 0, 0));
    program.Set(Uniform::Focus,
                Vec4(profile.depthOfField.focusDistance, BlurAtInfinity(profile.depthOfField, lens.w), 0, 0));
    if (profile.motionBlur.enabled) {
        // ProfileOf takes motion blur from a PostEffects alone, so the component is expected here.
        // The two matrices nearly cancel out; doubles keep rounding from looking like motion.
        const glm::dmat4 previous = view.camera.GetComponent<PostEffects>()->PreviousViewProjection(view.worldToClip);
        program.Set(Uniform::Model, Mat4(previous * glm::inverse(glm::dmat4(view.worldToClip))));
    }
    Cover(destination, area);
}

}  // namespace palisk::gl
