#pragma once

#include "engine/core/Component.h"

namespace palisk {

class Camera;
class SpriteRenderer;
class VehicleScript;
class WorldText;

/// The name and health bar over a car. It faces every view but the car's own, at the same size at any distance; a
/// split view shrinks it less than itself, so that the name stays legible.
class VehicleFloaterScript : public Component {
public:
    float multiplier = 55;  // how many of the tag's metres span the width of a full-screen view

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
