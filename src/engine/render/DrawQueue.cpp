/*
 * Collects what one camera has to draw and hands it out in drawing order. Meshes are kept by
 * pointer, while loose triangles and quads are copied into two shared arrays, of which an item
 * remembers its range of indices. An item also takes a copy of `source` and the material's
 * resolved surface as they are at that moment, so `source` has to be set before adding. Sorted
 * returns pointers into `items`, which adding or clearing makes invalid.
 */
#include "engine/render/DrawQueue.h"

#include <stdexcept>

#include "engine/render/Surface.h"

namespace palisk {

void DrawQueue::AddMesh(const Mesh& mesh, int subMesh, const Material& material, const Mat4& toWorld, Color tint) {
    if (mesh.subMeshes.at(subMesh).indices.empty()) return;
    items.push_back({source, material.Resolved(), &mesh, subMesh, 0, 0, toWorld, tint});
}

void DrawQueue::AddTriangles(std::span<const Vertex> corners, std::span<const std::uint32_t> indices,
                             const Material& material, const Mat4& toWorld) {
    const std::size_t firstIndex = copiedIndices.size();
    for (std::uint32_t index : indices) {
        if (index >= corners.size()) throw std::out_of_range("a triangle names a corner that was not given");
        // The corners are appended only afterwards, in AddCopied, so the present vertex count is
        // where corner 0 will land: with 10 vertices there, index 2 becomes 12.
        copiedIndices.push_back(std::uint32_t(copiedVertices.size()) + index);
    }
    AddCopied(corners, firstIndex, material, toWorld);
}

void DrawQueue::AddQuads(std::span<const Vertex> corners, const Material& material, const Mat4& toWorld) {
    const std::size_t firstIndex = copiedIndices.size();
    // Corners beyond the last whole quad get no indices: 10 corners make two quads.
    for (std::size_t quad = 0; quad + 3 < corners.size(); quad += 4) {
        const auto first = std::uint32_t(copiedVertices.size() + quad);
        copiedIndices.insert(copiedIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    AddCopied(corners, firstIndex, material, toWorld);
}

void DrawQueue::AddCopied(std::span<const Vertex> corners, std::size_t firstIndex, const Material& material,
                          const Mat4& toWorld) {
    if (firstIndex == copiedIndices.size()) return;
    copiedVertices.insert(copiedVertices.end(), corners.begin(), corners.end());
    items.push_back({source, material.Resolved(), nullptr, 0, std::uint32_t(firstIndex),
                     std::uint32_t(copiedIndices.size() - firstIndex), toWorld});
}

void DrawQueue::Clear() {
    items.clear();
    copiedVertices.clear();
    copiedIndices.clear();
}

std::vector<const DrawQueue::Item*> DrawQueue::Sorted() const {
    // Changing the material costs more than a little overdraw, so opaque things are ordered in coarse bands of
    // distance and by material within each. Marks on surfaces keep their order, or overlapping ones would flicker.
    struct Entry {
        std::tuple<int, float, const Surface*> key;
        const Item* item;
    };
    std::vector<Entry> entries;
    entries.reserve(items.size());
    for (const Item& item : items) {
        const Surface& surface = *item.surface;
        Entry entry{{surface.queue, 0.0f, nullptr}, &item};
        if (surface.queue > Material::kSkyQueue) {
            // Negated, so that far sorts before near: 20 m gives -20 and comes before 5 m with -5.
            entry.key = {surface.queue, -item.source.distance, nullptr};
        } else if (!surface.Has(Surface::kBlended)) {
            // logb gives the whole power of two: 8 to 16 m is band 3, 20 m is band 4. The floor of
            // 8 puts nearer things into band 3 and keeps a distance of 0 from giving minus
            // infinity.
            entry.key = {surface.queue, std::logb(std::max(item.source.distance, 8.0f)), &surface};
        }
        entries.push_back(entry);
    }
    std::ranges::stable_sort(entries, {}, &Entry::key);

    std::vector<const Item*> sorted(entries.size());
    std::ranges::transform(entries, sorted.begin(), &Entry::item);
    return sorted;
}

}  // namespace palisk
