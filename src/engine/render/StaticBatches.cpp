/*
 * Merges the sub-meshes of static mesh renderers into world-space meshes, grouped by grid cell,
 * material, layer and shadow settings. Update looks for candidates and Add files their parts under
 * a Key; Add and Remove mark the batches they touch as stale. The next Update drops the empty
 * batches and refreshes the stale ones, and Merged builds a level of detail when it is first asked
 * for.
 */
#include "engine/render/StaticBatches.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Surface.h"
#include "engine/render/gl/MeshBuffers.h"

namespace palisk {
namespace {

using Batch = StaticBatches::Batch;

constexpr float kCellSize = 64;            // metres
constexpr float kFinestTolerance = 0.03f;  // metres, of the first simplified level; each next has kLevelStep more
constexpr float kLevelStep = 2.2f;
constexpr int kMostUnmerges = 3;

struct Key {
    int cellX, cellZ;
    bool oversized;  // kept apart, as it would drag its neighbours into every view at full detail
    const Material* material;
    int layer;
    bool castShadows, receiveShadows;
    auto operator<=>(const Key&) const = default;
};

struct Store {
    std::map<Key, Batch> byKey;
    std::unordered_multimap<const MeshRenderer*, Batch*> byMember;
    std::vector<Batch*> all;  // in the order of making, so that pictures repeat
    bool changed = false;
    int version = 0;
};
Store& store = *new Store;  // never destroyed: objects may outlive statics

void Append(Mesh& merged, const Mesh& mesh, int subMesh, const Mat4& toWorld) {
    constexpr std::uint32_t kUnused = ~0u;
    const glm::mat3 normalToWorld = glm::inverseTranspose(glm::mat3(toWorld));
    // Where each source vertex went, so that shared ones are copied once and those this sub-mesh
    // does not use are left out.
    std::vector<std::uint32_t> placeOf(mesh.positions.size(), kUnused);
    std::vector<std::uint32_t>& indices = merged.subMeshes[0].indices;
    const std::size_t first = indices.size();
    for (std::uint32_t index : mesh.subMeshes[subMesh].indices) {
        if (placeOf[index] == kUnused) {
            Vertex vertex = mesh.VertexAt(index);
            vertex.position = toWorld * Vec4(vertex.position, 1);
            vertex.normal = normalToWorld * vertex.normal;
            placeOf[index] = merged.AddVertex(vertex);
        }
        indices.push_back(placeOf[index]);
    }
    // Mirroring turns triangles inside out. Reversing the whole run flips each one and keeps the
    // triples together: a b c d e f becomes f e d c b a.
    if (Mirrors(toWorld)) std::reverse(indices.begin() + first, indices.end());
}

}  // namespace

float LargestScale(const Mat4& m) {
    return std::sqrt(std::max({LengthSquared(Vec3(m[0])), LengthSquared(Vec3(m[1])), LengthSquared(Vec3(m[2]))}));
}

bool Mirrors(const Mat4& m) { return Dot(Cross(m[0], m[1]), Vec3(m[2])) < 0; }

const Mesh& Batch::Merged(float tolerance) {
    std::size_t level = 0;
    float allowed = 0;
    // A tolerance of 0.1 passes 0.03 and 0.066 but not 0.1452, so with enough levels it takes
    // level 2, which allows 0.066. Level 0 allows no error.
    for (float next = kFinestTolerance; next <= tolerance && level + 1 < levels.size(); next *= kLevelStep) {
        allowed = next;
        ++level;
    }
    if (levels[level]) return *levels[level];

    const auto forParts = [&](auto visit) {
        for (const auto& [renderer, subMesh] : members) {
            // Parts no bigger than the allowed error are left out altogether.
            if (Length(renderer->WorldBounds().extents) <= allowed) continue;
            const Mat4& toWorld = renderer->Object()->WorldMatrix();
            // From metres to the mesh's own units: at scale 2, 0.066 becomes 0.033. The largest
            // axis gives the strictest value.
            visit(renderer->ShownMesh()->Simplified(allowed / LargestScale(toWorld)), subMesh, toWorld);
        }
    };
    // Levels only ever lose triangles, so two that have as many are the same.
    int triangles = 0;
    forParts([&](const Mesh& mesh, int subMesh, const Mat4&) {
        triangles += int(mesh.subMeshes[subMesh].indices.size() / 3);
    });
    for (const std::shared_ptr<Mesh>& other : levels) {
        if (other && other->TriangleCount() == triangles) return *(levels[level] = other);
    }

    Mesh& merged = *(levels[level] = std::make_shared<Mesh>());
    merged.subMeshes.resize(1);
    merged.subMeshes[0].indices.reserve(3 * triangles);
    forParts([&](const Mesh& mesh, int subMesh, const Mat4& toWorld) { Append(merged, mesh, subMesh, toWorld); });
    merged.Commit(bounds);
    gl::MeshBuffers::TakeOver(merged);
    return merged;
}

void Batch::Refresh() {
    stale = false;
    levels = {};
    // Needs at least one member; Update drops the empty batches first.
    bounds = members.front().renderer->WorldBounds();
    triangleCount = 0;
    for (const auto& [renderer, subMesh] : members) {
        bounds.Encapsulate(renderer->WorldBounds());
        triangleCount += int(renderer->SharedMesh()->subMeshes[subMesh].indices.size() / 3);
    }
}

int StaticBatches::Version() { return store.version; }

bool StaticBatches::CanMerge(const MeshRenderer& renderer) {
    // A renderer that has been taken out three times stays out, so that it does not have its
    // batches rebuilt again and again. Handlers of OnWillDraw may move the object, which a merged
    // mesh could not follow.
    if (!renderer.mesh || !renderer.IsInStaticBatch() || renderer.ownsMesh || renderer.timesUnmerged >= kMostUnmerges ||
        renderer.OnWillDraw.HasListeners()) {
        return false;
    }
    // Blended things are sorted one by one.
    for (int part = 0; part < int(renderer.mesh->subMeshes.size()); ++part) {
        if (renderer.MaterialFor(part).Resolved()->queue > Material::kSkyQueue) return false;
    }
    return true;
}

void StaticBatches::Add(MeshRenderer& renderer) {
    const Bounds bounds = renderer.WorldBounds();
    // Extents are half sizes, so this means wider than 128 metres.
    const bool oversized = std::max(bounds.extents.x, bounds.extents.z) > kCellSize;
    for (int part = 0; part < int(renderer.mesh->subMeshes.size()); ++part) {
        const Material& material = renderer.MaterialFor(part);
        // Rounds down, not towards zero, or the cells on both sides of the origin would become
        // one: -10 gives -1 and 10 gives 0.
        const Key key{int(std::floor(bounds.center.x / kCellSize)),
                      int(std::floor(bounds.center.z / kCellSize)),
                      oversized,
                      &material,
                      renderer.Object()->Layer(),
                      renderer.castShadows,
                      renderer.receiveShadows};
        const auto [entry, isNew] = store.byKey.try_emplace(key);
        // The address stays good while other keys come and go, as a map does not move its entries;
        // the list and byMember rely on it.
        Batch& batch = entry->second;
        if (isNew) {
            // The key holds the bare address, so the batch shares ownership of the material to
            // keep that address from being reused.
            batch.material = std::static_pointer_cast<const Material>(material.shared_from_this());
            batch.layer = key.layer;
            batch.castShadows = key.castShadows;
            batch.receiveShadows = key.receiveShadows;
            store.all.push_back(&batch);
        }
        batch.members.push_back({&renderer, part});
        batch.stale = true;
        store.byMember.emplace(&renderer, &batch);
    }
    renderer.merged = true;
    renderer.WatchPose();
    store.changed = true;
}

void StaticBatches::Remove(MeshRenderer& renderer) {
    const auto [first, last] = store.byMember.equal_range(&renderer);
    for (auto entry = first; entry != last; ++entry) {
        Batch& batch = *entry->second;
        // Takes out all parts of this renderer at once. Two sub-meshes with one material give two
        // entries for the same batch, and the second then finds nothing left.
        std::erase_if(batch.members, [&](const Batch::Member& member) { return member.renderer == &renderer; });
        if (batch.members.empty()) batch.levels = {};  // now, to make room for the next scene
        batch.stale = true;
    }
    store.byMember.erase(first, last);
    renderer.merged = false;
    ++renderer.timesUnmerged;
    store.changed = true;
}

const std::vector<Batch*>& StaticBatches::Update() {
    for (Renderer* renderer : Renderer::All()) {
        if (renderer->IsMerged() || !renderer->Object()->isStatic) continue;
        auto* candidate = dynamic_cast<MeshRenderer*>(renderer);
        if (candidate && CanMerge(*candidate)) Add(*candidate);
    }
    if (std::exchange(store.changed, false)) {
        ++store.version;
        // This must come first: the list points into byKey, so erasing there before would leave
        // dangling pointers to read.
        std::erase_if(store.all, [](const Batch* batch) { return batch->members.empty(); });
        std::erase_if(store.byKey, [](const auto& entry) { return entry.second.members.empty(); });
        for (Batch* batch : store.all) {
            if (batch->stale) batch->Refresh();
        }
    }
    return store.all;
}

}  // namespace palisk
