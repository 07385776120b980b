#pragma once

#include "engine/core/Component.h"

namespace palisk {

class Camera;
class SpriteRenderer;
class VehicleScript;
class WorldText;

/// The name and health bar over a car, at the same size in a view at any distance. Before each view draws, it turns
/// along that view; the car's own view sees it turned the other way from every other view.
class VehicleFloaterScript : public Component {
public:
    float multiplier = 55;  // how many of the tag's metres span a view's width
    /// Shared by every tag: each one set up brings its own `multiplier`.
    static inline float actualMultiplier = 55;

    /// Leaves it hidden.
    void Initialize(Ref<VehicleScript> car);
    /// Shows or hides the whole tag.
    void SetEnabled(bool shown) { Object()->SetActive(shown); }

private:
    void OnFrame() override;
    void Face(Camera& camera);

    Ref<VehicleScript> vehicleScript;
    Vec3 offset;
    Ref<Camera> targetCamera;  // the car's own, if it has one
    Ref<SpriteRenderer> fill;
    Vec2 sourceSize;
    Ref<WorldText> textMesh;
};

}  // namespace palisk
