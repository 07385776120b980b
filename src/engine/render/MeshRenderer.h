#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace palisk {

/// Shows a mesh: `MeshRenderer: {mesh: "Models/Crate#Lid", materials: [Materials/Glossy]}`.
/// Without materials it takes those the model names. On a static object it is merged with its neighbours.
class MeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> shared);
    /// The mesh, replaced by this renderer's own copy on first use; a new empty one when there was none.
    std::shared_ptr<Mesh> OwnMesh();

    /// A mesh with the same vertex count whose colours, doubled, multiply those of the shown one: baked light.
    const std::shared_ptr<Mesh>& ColorStream() const { return colorStream; }
    void SetColorStream(std::shared_ptr<Mesh> stream);
    /// The shared mesh with the colour stream applied. Null without a mesh.
    const Mesh* ShownMesh() const;

    /// True on a static object that has kept its promise not to move, drawn yet or not.
    bool IsInStaticBatch() const;

    const Materials& SharedMaterials() const override;
    const Material& MaterialFor(int subMesh) const;
    Bounds WorldBounds() const override;
    void Draw(const Camera& camera, DrawQueue& queue) override;

protected:
    void OnDisable() override;

private:
    friend struct Reflect;
    friend class StaticBatches;

    void OnMaterialsChanged() override { Unmerge(); }
    void OnLayerChanged() override { Unmerge(); }
    void OnMoved() override;
    void Unmerge();

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Mesh> colorStream;
    bool ownsMesh = false;
    bool hasMoved = false;
    int timesUnmerged = 0;

    using Stamp = std::pair<std::uint32_t, std::uint32_t>;  // the versions of two inputs
    mutable Bounds bounds;
    mutable Stamp boundsStamp;
    mutable std::shared_ptr<Mesh> streamed;
    mutable Stamp streamedStamp;
};

}  // namespace palisk
