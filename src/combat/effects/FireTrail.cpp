/*
 * Keeps the latest marks in a ring and rebuilds the flame mesh from them. AddFireTrail stores a
 * mark, links it to the one before and sets a flag; OnLateFrame then makes one upright quad for
 * each link that still holds.
 */
#include "combat/effects/FireTrail.h"

#include "engine/render/MeshRenderer.h"
#include "framework/game/Game.h"

namespace palisk {

REGISTER_CLASS(FireTrail, Component, markHeight, groundOffset, fireMaterial);

int FireTrail::AddFireTrail(Vec3 pos, Vec3 normal, float intensity, int lastIndex) {
    if (intensity < 0) return -1;
    const Vec3 foot = pos + normal * groundOffset;
    FireTrailMarkSection& mark = fireTrails[numMarks % maxMarks];
    mark = {foot, normal, {}, foot, foot + kUp * markHeight, std::min(intensity, 1.0f), lastIndex};
    if (lastIndex >= 0) {
        FireTrailMarkSection& last = fireTrails[lastIndex % maxMarks];
        mark.tangent = {Normalized(Cross(mark.pos - last.pos, normal)), 1};
        // The first mark of a trail has no direction of its own, so it takes over the second's
        // tangent.
        if (last.lastIndex < 0) last.tangent = mark.tangent;
    }
    updated = true;
    return numMarks++;
}

void FireTrail::OnLateFrame() {
    // The flag is cleared last in this test, so marks laid during a pause are still drawn
    // afterwards.
    if (Game::state.paused || Game::state.frozen || !std::exchange(updated, false)) return;
    Mesh& mesh = *GetComponent<MeshRenderer>()->OwnMesh();
    for (auto* stream : {&mesh.positions, &mesh.normals}) stream->clear();
    mesh.colors.clear();
    mesh.uv.clear();
    mesh.tangents.clear();

    const Color tint = fireMaterial ? fireMaterial->GetColor("_TintColor") : kWhite;
    std::vector<std::uint32_t> triangles;
    for (int slot = 0; slot < std::min(numMarks, maxMarks); ++slot) {
        const FireTrailMarkSection& mark = fireTrails[slot];
        // Drops links whose earlier mark may be overwritten. After 45 marks, slots 0 to 4 hold
        // marks 40 to 44, and links from mark 5 or older are left out.
        if (mark.lastIndex < 0 || mark.lastIndex <= numMarks - maxMarks) continue;
        const FireTrailMarkSection& last = fireTrails[mark.lastIndex % maxMarks];
        const Color color = tint.WithAlpha(last.intensity);
        const std::uint32_t first = mesh.AddVertex({last.posd, last.normal, {1, 0}, color});
        mesh.AddVertex({last.posu, last.normal, {1, 1}, color});
        mesh.AddVertex({mark.posd, mark.normal, {0, 0}, color});
        mesh.AddVertex({mark.posu, mark.normal, {0, 1}, color});
        // One tangent per vertex, in the order the four were added.
        mesh.tangents.insert(mesh.tangents.end(), {last.tangent, last.tangent, mark.tangent, mark.tangent});
        triangles.insert(triangles.end(), {first, first + 2, first + 1, first + 2, first + 3, first + 1});
    }
    mesh.SetTriangles(std::move(triangles));
    mesh.Commit();
}

}  // namespace palisk
