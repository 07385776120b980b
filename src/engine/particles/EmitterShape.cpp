/*
 * Draws one random start point and leaving direction. Discs and balls are filled evenly, and a
 * mesh without triangles is treated as a sphere.
 */
#include "engine/particles/EmitterShape.h"

namespace palisk {

namespace {

Ray OnSurface(const Mesh& mesh, RandomStream& random) {
    // Triangles are equally likely whatever their area, so finely divided faces emit more.
    auto corner = std::size_t(random.Range(0, mesh.TriangleCount())) * 3;
    auto part = mesh.subMeshes.begin();
    // Walks the offset into its submesh: triangle 5 is corner 15, and past a first part of 12
    // indices that is corner 3 of the second.
    for (; corner >= part->indices.size(); ++part) corner -= part->indices.size();
    const Vec3 origin = mesh.positions[part->indices[corner]];
    const Vec3 side = mesh.positions[part->indices[corner + 1]] - origin;
    const Vec3 otherSide = mesh.positions[part->indices[corner + 2]] - origin;

    // A point of the parallelogram; those in its far half are folded back into the triangle.
    Vec2 share{random.Value(), random.Value()};
    if (share.x + share.y > 1) share = Vec2(1) - share;
    return {origin + side * share.x + otherSide * share.y, Cross(Normalized(side), Normalized(otherSide))};
}

}  // namespace

Ray EmitterShape::Sample(RandomStream& random) const {
    if (kind == Kind::Mesh && mesh && mesh->TriangleCount() > 0) return OnSurface(*mesh, random);
    if (kind == Kind::Box) return {(Vec3{random.Value(), random.Value(), random.Value()} - 0.5f) * size, kForward};

    if (kind == Kind::Cone || kind == Kind::Circle) {
        const float bearing = random.Range(0.0f, 2 * kPi);
        const Vec3 outwards(std::cos(bearing), std::sin(bearing), 0);
        // Area grows with the square of the distance, so the root spreads points evenly: a draw of
        // 0.25 lands at half the radius.
        const float reach = shell ? 1 : std::sqrt(random.Value());
        const float tilt = kind == Kind::Circle ? kPi / 2 : angle * kDegToRad * reach;
        return {outwards * radius * reach, outwards * std::sin(tilt) + kForward * std::cos(tilt)};
    }

    Vec3 outwards = random.OnUnitSphere();
    if (kind == Kind::Hemisphere) outwards.z = std::abs(outwards.z);
    // Volume grows with the cube: a draw of 0.125 lands at half the radius.
    return {outwards * radius * (shell ? 1 : std::cbrt(random.Value())), outwards};
}

}  // namespace palisk
