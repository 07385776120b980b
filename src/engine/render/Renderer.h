#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace palisk {

class Camera;
class DrawQueue;

/// Base of every component that shows something in the world. It is drawn while it is running.
///
/// A subclass gives its bounds and, for each camera that sees them, adds geometry to a queue. If it overrides OnEnable
/// or OnDisable it must call these.
class Renderer : public Component {
public:
    using Materials = std::vector<std::shared_ptr<Material>>;

    bool castShadows = true;  // blended materials never do
    bool receiveShadows = true;
    float sortBias = 0;  // metres added to its distance when blended things are ordered

    /// Raised for each camera that sees the bounds, before anything is drawn; handlers may move or scale objects.
    Event<Camera&> OnWillDraw;

    /// One for each sub-mesh. Changing a shared material changes everything that uses it.
    virtual const Materials& SharedMaterials() const { return materials; }
    void SetSharedMaterials(Materials shared);
    /// The first; null when there is none.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> shared);
    /// The material in that slot, replaced by this renderer's own copy on first use.
    std::shared_ptr<Material> OwnMaterial(int slot = 0);

    /// The axis-aligned box around what is shown: current right after a move, and without any drawing.
    virtual Bounds WorldBounds() const = 0;
    /// Must not change the scene. May be called several times for a camera, as shadows need geometry too.
    virtual void Draw(const Camera& camera, DrawQueue& queue) = 0;

    /// Every running renderer.
    static const std::vector<Renderer*>& All();
    /// Whether a static batch draws it in its place.
    bool IsMerged() const { return merged; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnMaterialsChanged() {}

    mutable Materials materials;
    bool merged = false;

private:
    friend struct Reflect;

    Materials ownCopies;
    int listIndex = -1;
};

}  // namespace palisk
