#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace palisk {

class HoverVehicleScript;
class Material;
struct RayHit;

/// The soft patch of shade under a car, which fades as the car leaves the road. A model without the texture
/// "Cars/Shadow/<model>Shadow_Texture" has none.
class VehicleShadow {
public:
    enum class ShadowTypes { Projector, Decal, Plane };

    Ref<SceneObject> shadowObject;
    std::shared_ptr<Material> shadowMaterial;  // this car's own

    void Build(const HoverVehicleScript& car, Ref<SceneObject> parent, ShadowTypes type);
    void Update(const HoverVehicleScript& car, const RayHit& ground);
    void Destroy();

private:
    void BuildPlane(const HoverVehicleScript& car, Ref<SceneObject> parent, Ref<SceneObject> authored);
    void BuildProjection(const HoverVehicleScript& car, Ref<SceneObject> parent);

    ShadowTypes shadowType = ShadowTypes::Plane;
    float shownStrength = -1;
};
REFLECT_ENUM(VehicleShadow::ShadowTypes, Projector, Decal, Plane);

}  // namespace palisk
