/*
 * Builds tyre trails as quads in one preallocated mesh. Each accepted point takes the next slot of
 * a ring and remembers the slot before it in its trail, and WriteQuad spans the two. Callers pass
 * each returned index back with the next point. Changes only mark the mesh, and OnLateFrame
 * uploads them together.
 */
#include "vehicles/effects/Skidmarks.h"

#include "engine/render/MeshRenderer.h"

namespace palisk {

REGISTER_CLASS(Skidmarks, Component, markWidth, groundOffset, minDistance);

Rect Skidmarks::TextureCoordinates(Types type) {
    const int cell = int(type);
    // Oil, number 4, starts the lower row at (0, 0.001). The height stops short of half, which
    // leaves a thin margin between the rows.
    return {cell % 4 * 0.25f, cell < 4 ? 0.501f : 0.001f, 0.25f, 0.497f};
}

void Skidmarks::OnCreate() {
    marksMesh = std::make_shared<Mesh>();
    marksMesh->positions.resize(4 * maxMarks);
    marksMesh->normals.resize(4 * maxMarks);
    marksMesh->tangents.resize(4 * maxMarks);
    marksMesh->colors.resize(4 * maxMarks);
    marksMesh->uv.resize(4 * maxMarks);
    // A quad that has not been laid yet has no area.
    std::vector<std::uint32_t> triangles;
    for (std::uint32_t at = 0; at < 4 * maxMarks; at += 4) {
        triangles.insert(triangles.end(), {at, at + 2, at + 1, at + 2, at + 3, at + 1});
    }
    marksMesh->SetTriangles(std::move(triangles));
    marksMesh->Commit();

    const Ref<MeshRenderer> renderer = Object()->GetOrAddComponent<MeshRenderer>();
    renderer->SetSharedMesh(marksMesh);
    renderer->castShadows = renderer->receiveShadows = false;
}

int Skidmarks::AddSkidMark(Vec3 position, Vec3 normal, float intensity, int lastIndex, Types type, Color color) {
    // Negative intensity ends the trail: the caller gets kNoTrail, and its next point begins a new
    // one.
    if (intensity < 0) return kNoTrail;
    if (lastIndex > 0 && Distance(position, skidmarks[lastIndex].position) < minDistance) return lastIndex;

    MarkSection& section = skidmarks[markIndex];
    section.position = position + normal * groundOffset;
    section.normal = normal;
    // Alpha is cut to steps of 1/255: an intensity of 0.5 gives 127/255.
    section.color = color.WithAlpha(std::trunc(std::min(intensity, 1.0f) * 255) / 255);
    section.lastIndex = lastIndex;
    // A trail's first point is only recorded, since a quad needs two ends.
    if (lastIndex != kNoTrail) {
        MarkSection& last = skidmarks[lastIndex];
        const Vec3 across = Normalized(Cross(section.position - last.position, normal));
        section.positionLeft = section.position + across * (markWidth / 2);
        section.positionRight = section.position - across * (markWidth / 2);
        section.tangent = Vec4(across, 1);
        if (last.lastIndex == kNoTrail) {
            // A trail's first point has no direction of its own.
            last.tangent = section.tangent;
            last.positionLeft = section.positionLeft;
            last.positionRight = section.positionRight;
        }
        WriteQuad(markIndex, type);
    }
    // Returns the slot just used and moves on, with 0 following 127. An index names its point only
    // until the ring comes round to it again.
    return std::exchange(markIndex, (markIndex + 1) % maxMarks);
}

void Skidmarks::WriteQuad(int slot, Types type) {
    const Rect cell = TextureCoordinates(type);
    // The corners run start left, start right, end left, end right, which the triangle indices
    // rely on. In slot 5, corner 2 is vertex 22, the left edge at the new point.
    for (int corner = 0; corner < 4; ++corner) {
        const int side = corner % 2;
        const int end = corner / 2;
        const MarkSection& section = skidmarks[end ? slot : skidmarks[slot].lastIndex];
        const int vertex = 4 * slot + corner;
        marksMesh->positions[vertex] = side ? section.positionRight : section.positionLeft;
        marksMesh->normals[vertex] = section.normal;
        marksMesh->tangents[vertex] = section.tangent;
        marksMesh->colors[vertex] = section.color;
        marksMesh->uv[vertex] = cell.Min() + cell.Size() * Vec2(side, end);
    }
    meshUpdated = true;
}

void Skidmarks::OnLateFrame() {
    // Fixed bounds stay valid wherever marks are laid within them, so they need not follow the
    // trail.
    constexpr Bounds kEverywhere{kZero, Vec3(5000)};
    if (std::exchange(meshUpdated, false)) marksMesh->Commit(kEverywhere);
}

}  // namespace palisk
