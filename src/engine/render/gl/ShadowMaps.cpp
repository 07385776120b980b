/*
 * Draws the sun's depth maps into one atlas and fills in the uniforms by which the surface shader
 * finds them. `Prepare` first fits the atlas to the quality setting, then redraws the far tile if
 * the static batches or the sun changed, then draws the near tile and works out the coordinates.
 * Both maps share `worldToSun`, which is renewed only together with the far map, so the near map
 * has to come after that step. They also share one queue, which is filled and emptied for each map
 * in turn.
 */
#include "engine/render/gl/ShadowMaps.h"

#include <epoxy/gl.h>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/Frame.h"
#include "engine/render/Environment.h"
#include "engine/render/Graphics.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/Surface.h"

namespace palisk::gl {
namespace {

// Sides in texels of the square far tile and of the square room to its right. The atlas is `far +
// near` wide but only `far` high, so `near` must not exceed `far`: {2048, 1024} makes a texture of
// 3072x2048.
struct Sizes {
    int far, near;
};
constexpr Sizes kSizes[] = {{1024, 512}, {2048, 1024}, {3072, 1536}};  // by Quality::Resolution

constexpr int kSmallView = 400;           // pixels high; it gets a smaller near map
constexpr float kHalfDepth = 3000;        // metres each way from the origin; 24 bits still resolve 0.4 mm
constexpr float kZoomedFieldOfView = 45;  // degrees
constexpr float kLookoutHeight = 3;       // metres above the ground from which a zoomed view looks into the distance
constexpr float kFarthestFocus = 600;     // metres

struct Disc {
    Vec3 centre;
    float radius;
};

/// What the near map covers. A wide view needs it at its feet, a zoomed one where it meets the ground.
Disc FocusOf(const View& view) {
    const Camera& camera = view.camera;
    const Vec3 forward = camera.Object()->Forward();
    // The radius of an ordinary view's disc grows with the square root of the distance: 100 m
    // gives 30 m, and anything below 1 m gives 3 m.
    const float usual = 3 * std::sqrt(std::max(Quality::shadowDistance, 1.0f));
    const float height = view.eye.y - Environment::Current().groundHeight;
    float distance = camera.shadowFocus;
    if (distance <= 0 && camera.fieldOfView <= kZoomedFieldOfView && height > kLookoutHeight) {
        // Follows the view ray down to ground level, but no farther than `kFarthestFocus`. From 6
        // m up with `forward.y` at -0.1 the divisor is max(0.1, 0.01), so the distance is 60 m. A
        // level or rising view gets height / (height / 600), which is 600 m.
        distance = height / std::max(-forward.y, height / kFarthestFocus);
    }
    // The centre lies three quarters of the radius ahead, so the eye stays inside the disc: with a
    // radius of 30 m it covers 52.5 m ahead and 7.5 m behind.
    if (distance <= 0) return {view.eye + forward * (0.75f * usual), usual};

    // The size changes in steps, as any change makes the edges crawl.
    const float halfWidth = distance / std::min(view.projection[0][0], std::abs(view.projection[1][1]));
    // Adds a fifth and rounds up to a power of the square root of two. A half width of 10 m
    // becomes 12, whose doubled logarithm 7.17 rounds up to 8, and that gives 16 m.
    const float radius = std::exp2(std::ceil(2 * std::log2(1.2f * halfWidth)) / 2);
    return {view.eye + forward * distance, Clamp(radius, 0.25f, camera.shadowFocus > 0 ? kFarthestFocus : 2 * usual)};
}

/// The box that holds most of the casting triangles: a few distant mountains must not thin out the far map.
Bounds BusyScenery(const std::vector<StaticBatches::Batch*>& batches) {
    // Per axis the box reaches this many standard deviations from the mean, weighted by triangles,
    // and is cut to the bounds of all casters.
    constexpr float kDeviations = 2.6f;
    std::optional<Bounds> whole;
    glm::dvec3 sum(0), squares(0);
    double weight = 0;
    for (const StaticBatches::Batch* batch : batches) {
        if (!batch->castShadows) continue;
        if (!whole) whole = batch->bounds;
        whole->Encapsulate(batch->bounds);
        const glm::dvec3 centre = batch->bounds.center, extents = batch->bounds.extents;
        sum += centre * double(batch->triangleCount);
        // A third of the squared extents is the variance of points spread evenly over a box. It
        // makes a large batch count with its whole breadth and not as a point at its centre.
        squares += (centre * centre + extents * extents / 3.0) * double(batch->triangleCount);
        weight += batch->triangleCount;
    }
    // Without casters there is no mean to divide out, so a small box at the origin stands in.
    if (weight == 0) return {kZero, kOne};
    const glm::dvec3 mean = sum / weight;
    // Rounding can leave a variance slightly below zero, which the square root would turn into
    // NaN; hence the absolute value.
    const Vec3 reach = Vec3(glm::sqrt(glm::abs(squares / weight - mean * mean))) * kDeviations;
    return Bounds::FromCorners(glm::max(whole->Min(), Vec3(mean) - reach), glm::min(whole->Max(), Vec3(mean) + reach));
}

// One solid material is enough here, because `DrawQueued` leaves out the other items one by one.
bool MayCast(const Renderer& renderer) {
    const Renderer::Materials& materials = renderer.SharedMaterials();
    return renderer.castShadows && std::ranges::any_of(materials, [](const auto& material) {
               return material && material->Resolved()->IsSolid();
           });
}

}  // namespace

void ShadowMaps::Prepare(const View& view, Vec3 sunDirection, ViewUniforms& uniforms) {
    FitAtlas();
    StaticBatches::Update();
    // The comparison is exact, so even the slightest turn of the sun redraws the far map. It must
    // follow `FitAtlas`, which resets `farVersion` when it makes a new texture.
    if (farVersion != StaticBatches::Version() || farSunDirection != sunDirection) {
        farVersion = StaticBatches::Version();
        farSunDirection = sunDirection;
        worldToSun = Compose(kZero, Inverse(LookRotation(sunDirection)), kOne);
        DrawFarMap();
    }
    DrawNearMap(view);
    Bind();

    // The bias grows with the near map's texels: a window 60 m wide on 1024 texels gives 0.002 +
    // 0.4 * 60 / 1024, about 0.025 m.
    const float bias = 0.002f + 0.4f * near.window.width / near.tile.width;  // metres towards the sun
    // Takes clip space from -1..1 to 0..1. The bias is divided by the full depth range of 6000 m,
    // as depth is stored as a share of it.
    uniforms.worldToShadow =
        Compose({0.5f, 0.5f, 0.5f - bias / (2 * kHalfDepth)}, kNoRotation, Vec3(0.5f)) * WorldToClip(far);
    // Turns far-map coordinates into near-map ones, so the shader needs one matrix only. With
    // windows of 600 m and 60 m the scale is 10, and the lower corner of the near window lands on
    // 0.
    uniforms.nearShadow = {far.window.Size() / near.window.Size(),
                           (far.window.Min() - near.window.Min()) / near.window.Size()};
    uniforms.nearTile = TileTransform(near);
    uniforms.farTile = TileTransform(far);
    uniforms.shadowTexel = {1.0f / atlas->width, 1.0f / atlas->height, 0, 0};
}

void ShadowMaps::Bind() {
    // There has to be a texture to bind even if `Prepare` has not run yet.
    FitAtlas();
    BindTexture(Slot::ShadowMap, atlas->depth);
}

void ShadowMaps::FitAtlas() {
    const Sizes sizes = kSizes[int(Quality::shadowResolution)];
    // The far sizes all differ, so the height alone tells which setting the atlas was made for.
    if (atlas && atlas->height == sizes.far) return;
    atlas = std::make_unique<Target>(sizes.far + sizes.near, sizes.far, Target::Buffers::Depth);
    BindTexture(Slot::Upload, atlas->depth);
    // The shader reads this through a `sampler2DShadow`, which needs the comparison mode. Linear
    // filtering then replaces the nearest filter that `Target` gives depth textures and softens
    // the edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    for (GLenum which : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, which, GL_LINEAR);
    far.tile = {0, 0, sizes.far, sizes.far};
    // The new texture holds no far map yet, so the remembered version is dropped to have `Prepare`
    // draw one.
    farVersion = -1;
}

Mat4 ShadowMaps::WorldToClip(const Map& map) const {
    const Vec2 low = map.window.Min(), high = map.window.Max();
    // Both maps use the same depth range and `worldToSun`, so a point has the same depth in
    // either. `uNearShadow` relies on that, as it converts x and y only.
    return glm::orthoLH_NO(low.x, high.x, low.y, high.y, -kHalfDepth, kHalfDepth) * worldToSun;
}

Vec4 ShadowMaps::TileTransform(const Map& map) const {
    // Scale in xy and offset in zw, as shares of the atlas. In a 3072x2048 atlas a near tile of
    // 1024 gets a scale of (1/3, 1/2) and an offset of (2/3, 0).
    return Vec4(map.tile.width, map.tile.height, map.tile.x, map.tile.y) /
           Vec4(atlas->width, atlas->height, atlas->width, atlas->height);
}

void ShadowMaps::DrawFarMap() {
    const std::vector<StaticBatches::Batch*>& batches = StaticBatches::Update();
    const Bounds seen = BusyScenery(batches).Transformed(worldToSun);
    // The margin keeps casters off the rim of the map, and the added metre keeps the window from
    // having no size: 100 m becomes 103 m.
    const Vec3 size = seen.Size() * 1.02f + 1.0f;
    far.window = {seen.center.x - size.x / 2, seen.center.y - size.y / 2, size.x, size.y};

    queue.Clear();
    for (StaticBatches::Batch* batch : batches) {
        // This map serves every view, so it merges with a tolerance of zero, while the near map
        // takes the tolerance from its queue.
        if (batch->castShadows) queue.AddMesh(batch->Merged(0), 0, *batch->material, Mat4(1));
    }
    DrawQueued(far);
}

void ShadowMaps::DrawNearMap(const View& view) {
    const int room = atlas->width - far.tile.width;
    const int size = view.height <= kSmallView ? room * 3 / 4 : room;
    near.tile = {far.tile.width, 0, size, size};

    // Moving the window by whole texels keeps the edges of still shadows still.
    const Disc focus = FocusOf(view);
    const float texel = 2 * focus.radius / near.tile.width;
    // With a radius of 16 m on 1024 texels a texel is 0.03125 m, so a corner at 5.01 m is 160.32
    // texels in and snaps to 160, or 5 m. This only holds still while the radius does, which is
    // why `FocusOf` changes it in steps.
    const Vec2 low = glm::round((Vec2(worldToSun * Vec4(focus.centre, 1)) - focus.radius) / texel) * texel;
    near.window = {low.x, low.y, 2 * focus.radius, 2 * focus.radius};

    // The same levels of detail as in the picture, or surfaces would shade themselves.
    const Frustum covered(WorldToClip(near));
    queue.Clear();
    for (StaticBatches::Batch* batch : StaticBatches::Update()) {
        if (!batch->castShadows || !covered.Touches(batch->bounds) || !view.Admits(batch->layer, batch->bounds))
            continue;
        view.Introduce(queue, batch->bounds, false);
        queue.AddMesh(batch->Merged(queue.Tolerance()), 0, *batch->material, Mat4(1));
    }
    for (Renderer* renderer : Renderer::All()) {
        // Merged renderers are already in the batches above and would be drawn twice.
        if (renderer->IsMerged() || !MayCast(*renderer)) continue;
        const Bounds bounds = renderer->WorldBounds();
        // Something smaller than a texel would leave no steady shadow, so it is not worth a draw.
        if (!covered.Touches(bounds) || Length(bounds.extents) < texel) continue;
        if (!view.Admits(renderer->Object()->Layer(), bounds)) continue;
        view.Introduce(queue, bounds, false);
        Frame::Guard(renderer, "Draw", [&] { renderer->Draw(view.camera, queue); });
    }
    DrawQueued(near);
}

void ShadowMaps::DrawQueued(const Map& map) {
    // Binding the tile also sets the scissor, which confines the clear below to this map and
    // leaves its neighbour intact.
    atlas->Bind(map.tile);
    // `glClear` obeys the depth mask, so writing has to be on before it.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glCullFace(GL_BACK);
    // A filtered look-up reaches texels to the side, where a slanted surface is nearer to the sun than it is here.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The soft filter takes samples up to 0.7 texels to the side, so it needs the larger slope
    // factor.
    glPolygonOffset(Quality::shadows == Quality::Shadows::Soft ? 2.8f : 2.0f, 2);

    const Program& program = programs.Use(0);
    const Mat4 worldToClip = WorldToClip(map);
    copied.Upload(queue.copiedVertices, queue.copiedIndices);
    Graphics::Statistics& statistics = Graphics::LastStatistics();
    for (const DrawQueue::Item& item : queue.items) {
        // Renderers may queue blended items along with solid ones; only the solid ones cast.
        if (!item.surface->IsSolid()) continue;
        (item.surface->cull == Surface::Cull::Back ? glEnable : glDisable)(GL_CULL_FACE);
        // A mirroring transform reverses the winding, and without the switch the wrong faces would
        // be culled.
        glFrontFace(Mirrors(item.toWorld) ? GL_CCW : GL_CW);
        program.Set(Uniform::Model, worldToClip * item.toWorld);
        statistics.shadowTriangles += copied.Draw(item);
        ++statistics.shadowDraws;
    }
    // Left on, the offset would shift the depth of whatever is drawn next.
    glDisable(GL_POLYGON_OFFSET_FILL);
    queue.Clear();
}

}  // namespace palisk::gl
