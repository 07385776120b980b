/*
 * Draws the 3D scene of one view. Collect and QueueSky fill a queue, DescribeLight and ChooseLamps
 * fill the uniform block, and DrawQueued walks the sorted queue, switching programs and states
 * through Apply. A surface brings feature bits, to which FeaturesFor adds shadows and lamps item
 * by item; together they pick the shader variant. Rehearse stands apart and gets variants compiled
 * before a scene needs them.
 */
#include "engine/render/gl/ScenePass.h"

#include <epoxy/gl.h>

#include <numbers>
#include <utility>

#include "engine/core/Frame.h"
#include "engine/render/Environment.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkyDome.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/gl/TextureObject.h"

namespace palisk::gl {
namespace {

// In the order of Surface::Blend.
constexpr GLenum kBlendFactors[] = {GL_ZERO,
                                    GL_ONE,
                                    GL_DST_COLOR,
                                    GL_SRC_COLOR,
                                    GL_ONE_MINUS_DST_COLOR,
                                    GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_COLOR,
                                    GL_DST_ALPHA,
                                    GL_ONE_MINUS_DST_ALPHA,
                                    GL_SRC_ALPHA_SATURATE,
                                    GL_ONE_MINUS_SRC_ALPHA};

struct Look {
    std::string_view shader;
    const char* textures[3] = {};  // the properties that have one
    bool receivesShadows = true;
};
// Each entry leads to a variant worth having ready; the same shader comes up again where its
// textures or shadows change the features.
constexpr Look kUsualLooks[] = {{"Particles/Alpha", {"_MainTex"}},
                                {"Particles/Additive", {"_MainTex"}},
                                {"Particles/Alpha"},
                                {"Particles/Additive"},
                                {"Decal", {"_MainTex"}},
                                {"Decal", {"_MainTex"}, false},
                                {"Glossy", {"_DamageTex", "_DamageBump", "_Cube"}},
                                {"Glossy", {"_Cube"}},
                                {"Transparent"},
                                {"Glossy"},
                                {"Lit"},
                                {"Unlit"},
                                {"Water"}};

unsigned ShadowFeatures() {
    // Soft shadows set both bits, hard ones just kShadows.
    if (Quality::shadows == Quality::Shadows::Off) return 0;
    return Surface::kShadows | (Quality::shadows == Quality::Shadows::Soft ? unsigned(Surface::kSoftShadows) : 0);
}

// Squaring approximates the step from display to linear values: 0.5 becomes 0.25.
Vec4 Linear(Color color) { return ToVec4(color * color); }
Vec3 ToSun() { return Light::Sun() ? -Light::Sun()->Object()->Forward() : kZero; }
void Switch(GLenum capability, bool on) { (on ? glEnable : glDisable)(capability); }

/// The shader works out exp2(-d * (x + d * y)) * clamp(d * z + w), which covers all three modes without a branch.
Vec4 FogTerms(const Environment& environment) {
    constexpr float kLog2E = std::numbers::log2e_v<float>;
    const float density = environment.fogDensity;
    const float span = std::max(environment.fogEnd - environment.fogStart, 1e-3f);
    if (!environment.fog) return {0, 0, 0, 1};
    // From 20 to 100 the span is 80, so the terms are -1/80 and 1.25: at distance 60 half of the
    // surface's own colour is left, at 20 all of it. The minimum span avoids a division by zero
    // when start and end coincide.
    if (environment.fogMode == FogMode::Linear) return {0, 0, -1 / span, environment.fogEnd / span};
    if (environment.fogMode == FogMode::ExponentialSquared) return {0, density * density * kLog2E, 0, 1};
    // The factor log2(e) turns exp2 into exp: with density 0.02, e^-1 or 37 percent is left at
    // distance 50.
    return {density * kLog2E, 0, 0, 1};
}

// Sets every state a surface decides, whatever the one before it left behind. Code that draws
// without a surface cannot count on these states, which is why Draw turns depth writes on before
// it clears.
void ApplyStates(const Surface& surface) {
    Switch(GL_BLEND, surface.Has(Surface::kBlended));
    // Alpha gathers coverage, for pictures with a transparent background.
    glBlendFuncSeparate(kBlendFactors[int(surface.sourceBlend)], kBlendFactors[int(surface.destinationBlend)], GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_CULL_FACE, surface.cull != Surface::Cull::Off);
    glCullFace(surface.cull == Surface::Cull::Front ? GL_FRONT : GL_BACK);
    Switch(GL_DEPTH_TEST, surface.testsDepth);
    glDepthMask(surface.writesDepth);
    Switch(GL_POLYGON_OFFSET_FILL, surface.hugsSurface);
}

}  // namespace

// Bit i of a surface's features switches on name i, so this list has to keep the order of the
// flags in Surface.
ScenePass::ScenePass()
    : programs(kSurfaceShader, {"LIT", "TEXTURE", "CUTOUT", "BLENDED", "PREMULTIPLY", "GLOSSY", "DAMAGE", "WAVES",
                                "SKY", "SKY_CUBE", "CUBE", "SHADOWS", "SOFT_SHADOWS", "LAMPS"}) {
    glGenBuffers(1, &uniformBuffer);
}

// The order matters. DescribeLight looks through the queue for items that receive shadows, so the
// queue is filled first; it also resets the uniforms, so lamps are chosen after it and the upload
// follows both. The target is bound last, after any shadow maps have been prepared.
void ScenePass::Draw(const View& view, const Target& target, Area area) {
    Collect(view);
    const Environment& environment = Environment::Current();
    const bool hasSky = QueueSky(view, environment);
    DescribeLight(view, environment);
    ChooseLamps(view);
    UploadUniforms();

    target.Bind(area);
    const Color background = view.camera.backgroundColor;
    // A sky covers the whole picture, so clearing the colour would be wasted. With no background,
    // what is there must stay.
    const bool clearsColor = !hasSky && view.camera.background != Camera::Background::None;
    glClearColor(background.r, background.g, background.b, background.a);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | (clearsColor ? GL_COLOR_BUFFER_BIT : 0));
    DrawQueued(view);
    queue.Clear();
}

// Takes one look per call, to spread the compiling over several pictures, and does nothing once
// the list is through. It makes a real draw because drivers may put off part of the work until
// then. All three indices name the same vertex, so the triangle has no area and leaves no pixel.
void ScenePass::Rehearse(const Target& target) {
    if (rehearsed == std::size(kUsualLooks)) return;
    const Look& look = kUsualLooks[rehearsed++];
    const std::shared_ptr<Material> material = Material::Create(look.shader);
    const std::shared_ptr<Texture> picture = Texture::Create(4, 4);
    picture->mipmaps = true;  // like those that are loaded: the filter is compiled in too
    for (const char* property : look.textures) {
        if (property) material->SetTexture(property, picture);
    }
    const Surface& surface = *material->Resolved();
    const unsigned shadows = look.receivesShadows && surface.Has(Surface::kLit) ? ShadowFeatures() : 0;
    if (shadows) shadowMaps.Bind();
    UploadUniforms();
    target.Bind();
    glDepthFunc(GL_LEQUAL);
    Apply(surface, surface.features | shadows);
    copied.Upload(std::array<Vertex, 1>(), std::array<std::uint32_t, 3>());
    copied.DrawRange(0, 3);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void ScenePass::UploadUniforms() {
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, uniformBuffer);
    // Fresh storage each time, so that the driver need not wait for draws that still read the old
    // contents.
    glBufferData(GL_UNIFORM_BUFFER, sizeof uniforms, &uniforms, GL_STREAM_DRAW);
}

// Works in two rounds because OnWillDraw may move, stop or destroy renderers. The first gathers
// references before any hook runs, so that the list being walked cannot change; the second checks
// each again and asks for its bounds anew. Merged renderers are left out, as their batches stand
// for them.
void ScenePass::Collect(const View& view) {
    StaticBatches::Update();
    std::vector<Ref<Renderer>> seen;
    for (Renderer* renderer : Renderer::All()) {
        if (renderer->IsMerged()) continue;
        const Bounds bounds = renderer->WorldBounds();
        if (view.frustum.Touches(bounds) && view.Admits(renderer->Object()->Layer(), bounds)) seen.push_back(renderer);
    }
    for (const Ref<Renderer>& renderer : seen) {
        if (renderer) Frame::Guard(renderer.Get(), "OnWillDraw", [&] { renderer->OnWillDraw(view.camera); });
    }

    queue.Clear();
    // Updated a second time, since the hooks may have changed what belongs to a batch.
    for (StaticBatches::Batch* batch : StaticBatches::Update()) {
        if (!view.frustum.Touches(batch->bounds) || !view.Admits(batch->layer, batch->bounds)) continue;
        view.Introduce(queue, batch->bounds, batch->receiveShadows);
        queue.AddMesh(batch->Merged(queue.Tolerance()), 0, *batch->material, Mat4(1));
    }
    for (const Ref<Renderer>& renderer : seen) {
        if (!renderer || !renderer->IsRunning()) continue;
        view.Introduce(queue, renderer->WorldBounds(), renderer->receiveShadows, renderer->sortBias);
        Frame::Guard(renderer.Get(), "Draw", [&] { renderer->Draw(view.camera, queue); });
    }
}

bool ScenePass::QueueSky(const View& view, const Environment& environment) {
    const Camera& camera = view.camera;
    if (camera.background != Camera::Background::Sky || camera.orthographicSize > 0 || !environment.sky) return false;
    // Otherwise the sky would carry the bounds and shadow setting of the last renderer.
    queue.source = {};
    const Surface& surface = *environment.sky->Resolved();
    // BindCube can fail; then the sky falls through to a dome made from standInSky.
    if (surface.Has(Surface::kSkyCube) && surface.cube && TextureObject::BindCube(Slot::Cube, *surface.cube)) {
        queue.AddMesh(*Mesh::Cube(), 0, *environment.sky, Mat4(1));
        return true;
    }
    const bool isGradient = surface.Has(Surface::kSky) && !surface.Has(Surface::kSkyCube);
    const Material& sky = isGradient ? *environment.sky : *standInSky;
    // The dome is built again only when its surface or the sun's direction changes, not for each
    // picture.
    if (domeSurface != sky.Resolved() || domeSun != ToSun()) {
        domeSurface = sky.Resolved();
        domeSun = ToSun();
        dome = BuildSkyDome(sky, domeSun);
    }
    queue.AddMesh(*dome, 0, sky, Mat4(1));
    return true;
}

void ScenePass::DescribeLight(const View& view, const Environment& environment) {
    const Material& sky = environment.sky ? *environment.sky : *standInSky;
    uniforms = {};
    uniforms.viewProjection = view.worldToClip;
    // Spare fourth components carry single values: the time here, reflection strength with the
    // zenith colour, shadow strength with the sunlight.
    uniforms.eye = {view.eye, Time::Now()};
    uniforms.ambientUp = Linear(environment.ambientColor);
    uniforms.ambientDown = Linear(environment.ambientColor * environment.groundBounce);
    uniforms.skyZenith = ToVec4(sky.GetColor("_ZenithColor").WithAlpha(environment.reflectionIntensity));
    uniforms.skyHorizon = ToVec4(sky.GetColor("_HorizonColor"));
    // A clear fog colour means "take the horizon's", so that distant things fade into the sky.
    uniforms.fogColor = environment.fogColor == kClear ? uniforms.skyHorizon : ToVec4(environment.fogColor);
    uniforms.fogTerms = FogTerms(environment);

    // Reset before the early return: without a sun, the last view's shadows must not stay switched
    // on.
    shadowFeatures = 0;
    const Ref<Light> sun = Light::Sun();
    if (!sun) return;
    uniforms.toSun = {ToSun(), 0};
    uniforms.sunLight = {Vec3(Linear(sun->color)) * sun->intensity, sun->shadowStrength};
    const auto receives = [](const DrawQueue::Item& item) {
        return item.source.receivesShadows && item.surface->Has(Surface::kLit);
    };
    // Shadow maps are drawn only if some queued item would show them.
    if (Quality::shadows != Quality::Shadows::Off && sun->shadows != Light::Shadows::None &&
        std::ranges::any_of(queue.items, receives)) {
        shadowMaps.Prepare(view, -ToSun(), uniforms);
        shadowFeatures = ShadowFeatures();
    }
}

void ScenePass::ChooseLamps(const View& view) {
    const auto reachOf = [](const Light* lamp) { return Bounds{lamp->Object()->Position(), Vec3(lamp->range)}; };
    std::vector<const Light*> lamps;
    for (const Light* light : Light::All()) {
        const bool shines = light->kind == Light::Kind::Point && light->intensity > 0 && light->range > 0;
        if (shines && view.frustum.Touches(reachOf(light))) lamps.push_back(light);
    }
    // Low scores win. A lamp 20 away with intensity 2 and range 10 scores 1 and beats one 10 away
    // with intensity 1 and range 5, which scores 2. The stable sort keeps equals in the order of
    // Light::All.
    std::ranges::stable_sort(lamps, {}, [&](const Light* lamp) {
        return Distance(lamp->Object()->Position(), view.eye) / (lamp->intensity * lamp->range);
    });
    // The limit is at most the number found, so this cuts the list and never adds null lamps.
    lamps.resize(Clamp(Quality::pixelLightCount, 0, std::min(int(lamps.size()), ViewUniforms::kMostLamps)));

    lampReaches.clear();
    for (const Light* lamp : lamps) {
        // The size of lampReaches is the index of the lamp in hand, so its reach is added after
        // both uniforms are written.
        uniforms.lampPlace[lampReaches.size()] = {lamp->Object()->Position(), 1 / (lamp->range * lamp->range)};
        uniforms.lampColor[lampReaches.size()] = ToVec4(lamp->color * lamp->intensity);
        lampReaches.push_back(reachOf(lamp));
    }
}

unsigned ScenePass::FeaturesFor(const DrawQueue::Item& item) const {
    unsigned features = item.surface->features;
    if (!item.surface->Has(Surface::kLit)) return features;
    if (item.source.receivesShadows) features |= shadowFeatures;
    const auto touches = [&](const Bounds& reach) { return reach.Intersects(item.source.bounds); };
    // Items out of reach of every chosen lamp use a variant without lamps.
    if (std::ranges::any_of(lampReaches, touches)) features |= Surface::kLamps;
    return features;
}

const Program& ScenePass::Apply(const Surface& surface, unsigned features) {
    if (surface.texture) TextureObject::BindFlat(Slot::MainTex, *surface.texture, surface.texture->repeats);
    if (surface.Has(Surface::kSkyCube) && surface.cube) TextureObject::BindCube(Slot::Cube, *surface.cube);
    if (surface.Has(Surface::kGlossy)) {
        const Texture* cube = surface.cube ? surface.cube.get() : Environment::Current().reflection.get();
        // Only a cube that was really bound switches on kCube, so the shader never samples an
        // unfilled slot for it. The surface's own cube goes before that of the environment.
        if (cube && TextureObject::BindCube(Slot::Cube, *cube)) features |= Surface::kCube;
    }
    if (surface.Has(Surface::kDamage)) {
        TextureObject::BindFlat(Slot::DamageTex, *surface.damageTexture, true);
        TextureObject::BindFlat(Slot::DamageBump, surface.damageBump ? *surface.damageBump : *flatBump, true);
    }
    ApplyStates(surface);

    // What adds light fades to nothing in fog; everything else fades to the fog's colour.
    const float fogColorShare = surface.destinationBlend == Surface::Blend::One ? 0 : 1;
    // Has to come after the cube has had its say in the features, and before the uniforms, which
    // go to the program in use.
    const Program& program = programs.Use(features);
    program.Set(Uniform::UvTransform, Vec4(surface.tiling.scale, surface.tiling.offset));
    program.Set(Uniform::Glow, ToVec4(surface.emission.WithAlpha(surface.boost)));
    program.Set(Uniform::Surface, Vec4(surface.cutoff, surface.fog, fogColorShare, surface.waves));
    program.Set(Uniform::Specular, ToVec4(surface.specular.WithAlpha(surface.specularExponent)));
    program.Set(Uniform::Reflect, ToVec4(surface.reflect));
    program.Set(Uniform::DamageColor, ToVec4(surface.damageColor));
    return program;
}

void ScenePass::DrawQueued(const View& view) {
    copied.Upload(queue.copiedVertices, queue.copiedIndices);
    glDepthFunc(GL_LEQUAL);
    glPolygonOffset(-1.5f, -4);

    Graphics::Statistics& statistics = Graphics::LastStatistics();
    const Program* program = nullptr;
    std::pair<const Surface*, unsigned> applied;
    for (const DrawQueue::Item* item : queue.Sorted()) {
        const std::pair wanted(item->surface.get(), FeaturesFor(*item));
        // Neighbours with the same surface and features skip Apply. The pair starts with a null
        // surface, so the first item always sets the program.
        if (std::exchange(applied, wanted) != wanted) program = &Apply(*item->surface, wanted.second);
        // Clockwise is the front normally. A mirroring transform or an upside-down view reverses
        // that; both together cancel out.
        glFrontFace(Mirrors(item->toWorld) != view.upsideDown ? GL_CCW : GL_CW);
        program->Set(Uniform::Model, item->toWorld);
        // Set for each item, because the tint can differ where the surface does not.
        program->Set(Uniform::Color, ToVec4(item->surface->color * item->tint));
        statistics.triangles += copied.Draw(*item);
        ++statistics.draws;
    }
    // The last surface may have left the offset on, and it would shift the depth of whatever is
    // drawn next.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace palisk::gl
