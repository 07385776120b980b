/*
 * Keeps the points that the object has passed, newest first, and draws them as a strip with two
 * corners at each point. Advance ages the points, adds new ones and drops the expired, and Draw
 * turns each age into a share of `time` that picks width and colour. It stays awake for as long as
 * the object is active, even with nothing to show.
 */
#include "engine/particles/RibbonTrail.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawQueue.h"

namespace palisk {

REGISTER_CLASS(RibbonTrail, EffectRenderer, time, minDistance, width, color);

void RibbonTrail::Clear() { points.assign(1, {Object()->Position()}); }

void RibbonTrail::OnActivated() {
    points.clear();
    Wake();
}

bool RibbonTrail::Advance(float seconds) {
    for (Point& point : points) point.age += seconds;
    const Vec3 position = Object()->Position();
    // Distance is taken from the newest point, so with `minDistance` above 0 an object at rest
    // adds none and its trail shrinks to a single point.
    if (points.empty() || Distance(points.front().position, position) >= minDistance) points.push_front({position});
    // One expired point stays, as the far end of the last piece.
    while (points.size() > 1 && points[points.size() - 2].age >= time) points.pop_back();
    return true;
}

Bounds RibbonTrail::WorldBounds() const {
    Bounds bounds{Object()->Position(), kZero};
    for (const Point& point : points) bounds.Encapsulate(point.position);
    float widest = 0;
    for (const CurveKey& key : width.keys) widest = std::max(widest, key.value);
    bounds.extents += widest / 2;
    return bounds;
}

void RibbonTrail::Draw(const Camera& camera, DrawQueue& queue) {
    if (points.size() < 2) return;
    const Vec3 eye = camera.Object()->Position();

    static std::vector<Vertex> corners;
    static std::vector<std::uint32_t> indices;
    corners.clear();
    indices.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& point = points[i];
        // The neighbours on both sides give the direction, which smooths the bends; at either end
        // the point itself replaces the absent one.
        const Vec3 along = points[i > 0 ? i - 1 : 0].position - points[std::min(i + 1, points.size() - 1)].position;
        const float life = InverseLerp(0, time, point.age);
        const Vec3 side = Normalized(Cross(along, point.position - eye)) * (width.Evaluate(life) / 2);
        const Color tint = Evaluate(color, life);
        corners.push_back({point.position - side, kUp, {life, 0}, tint});
        corners.push_back({point.position + side, kUp, {life, 1}, tint});
        if (i == 0) continue;
        const auto first = std::uint32_t(2 * i - 2);
        // Two triangles join this pair of corners to the previous one: at i = 1 they are 0, 1, 3
        // and 0, 3, 2.
        indices.insert(indices.end(), {first, first + 1, first + 3, first, first + 3, first + 2});
    }
    const std::shared_ptr<Material> material = SharedMaterial();
    queue.AddTriangles(corners, indices, material ? *material : *Material::Default());
}

}  // namespace palisk
