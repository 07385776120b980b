/*
 * Puts a mesh into the draw queue, choosing a level of detail by tolerance and a material for each
 * sub-mesh. The world bounds and the mesh tinted by the colour stream are cached under a pair of
 * versions and rebuilt when either version changes. A merged renderer is taken out of its static
 * batch through Unmerge before its mesh or colour stream is replaced, and also when it moves or is
 * disabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/DrawQueue.h"
#include "engine/render/StaticBatches.h"

namespace palisk {
namespace {

constexpr float kSmallestShown = 0.2f;  // radius, as a share of the tolerance

}  // namespace

REGISTER_CLASS(MeshRenderer, Renderer, mesh);

void MeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> shared) {
    Unmerge();
    mesh = std::move(shared);
    ownsMesh = false;
}

std::shared_ptr<Mesh> MeshRenderer::OwnMesh() {
    if (!ownsMesh) {
        SetSharedMesh(mesh ? mesh->Copy() : std::make_shared<Mesh>());
        mesh->levels.clear();  // they would not follow the edits
        // Set last, because SetSharedMesh clears the flag.
        ownsMesh = true;
    }
    return mesh;
}

void MeshRenderer::SetColorStream(std::shared_ptr<Mesh> stream) {
    Unmerge();
    colorStream = std::move(stream);
    streamed = nullptr;
}

const Mesh* MeshRenderer::ShownMesh() const {
    // A stream whose length does not match is ignored, and the plain mesh is shown.
    if (!mesh || !colorStream || colorStream->colors.size() != mesh->positions.size()) return mesh.get();
    const Stamp stamp{mesh->Version(), colorStream->Version()};
    if (!streamed || streamedStamp != stamp) {
        streamedStamp = stamp;
        streamed = mesh->Copy();
        streamed->levels.clear();
        streamed->colors.resize(mesh->positions.size(), kWhite);
        for (std::size_t i = 0; i < streamed->colors.size(); ++i) {
            // A stream value of 0.5 leaves a colour as it is; 0.8 with a stream value of 0.25
            // becomes 0.8 * 0.5 = 0.4. The alpha stays the mesh's own.
            streamed->colors[i] = streamed->colors[i] * (colorStream->colors[i] * 2).WithAlpha(1);
        }
        // Takes over the source's bounds, which may have been fixed by hand and differ from what
        // the positions give.
        streamed->Commit(mesh->LocalBounds());
    }
    return streamed.get();
}

bool MeshRenderer::IsInStaticBatch() const { return Object()->isStatic && !hasMoved; }

const Renderer::Materials& MeshRenderer::SharedMaterials() const {
    if (materials.empty() && mesh) {
        for (const Mesh::SubMesh& part : mesh->subMeshes) {
            materials.push_back(part.material ? part.material : Material::Default());
        }
    }
    return materials;
}

const Material& MeshRenderer::MaterialFor(int subMesh) const {
    const Materials& shared = SharedMaterials();
    // The list may be shorter than the mesh: with one material for three sub-meshes, the other two
    // fall back to the mesh's own or to the default.
    if (subMesh < int(shared.size()) && shared[subMesh]) return *shared[subMesh];
    const bool meshNamesOne = mesh && subMesh < int(mesh->subMeshes.size()) && mesh->subMeshes[subMesh].material;
    return meshNamesOne ? *mesh->subMeshes[subMesh].material : *Material::Default();
}

Bounds MeshRenderer::WorldBounds() const {
    const SceneObject& object = *Object();
    const Stamp stamp{object.PoseVersion(), mesh ? mesh->Version() : 0};
    if (stamp != boundsStamp) {
        boundsStamp = stamp;
        bounds = (mesh ? mesh->LocalBounds() : Bounds{}).Transformed(object.WorldMatrix());
    }
    return bounds;
}

void MeshRenderer::Draw(const Camera&, DrawQueue& queue) {
    const Mesh* shown = ShownMesh();
    const float radius = Length(queue.source.bounds.extents);
    if (!shown || radius <= kSmallestShown * queue.Tolerance()) return;
    const Mat4& toWorld = Object()->WorldMatrix();
    // Level errors are in the mesh's units, so the tolerance is divided by the scale: at scale 2,
    // a tolerance of 0.1 becomes 0.05.
    const Mesh& level = shown->levels.empty() ? *shown : shown->Simplified(queue.Tolerance() / LargestScale(toWorld));
    for (int part = 0; part < int(level.subMeshes.size()); ++part)
        queue.AddMesh(level, part, MaterialFor(part), toWorld);
}

void MeshRenderer::OnDisable() {
    Unmerge();
    Renderer::OnDisable();
}

void MeshRenderer::OnMoved() {
    // Noted before Unmerge, while `merged` still tells whether the renderer was in a batch. Moves
    // made before merging do not count.
    hasMoved |= merged;
    Unmerge();
}

void MeshRenderer::Unmerge() {
    if (merged) StaticBatches::Remove(*this);
}

}  // namespace palisk
