/*
 * Gives a car one shadow object, a flat plane, a decal or a projector, and fades the first two as
 * the ground falls away. Build picks the kind, and leaves shadowObject null when the model has no
 * shadow texture, so that Update and Destroy then do nothing. The chosen kind ends with a material
 * of the car's own in shadowMaterial, which is where Update writes the strength.
 */
#include "vehicles/effects/VehicleShadow.h"

#include "engine/assets/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/render/Projectors.h"
#include "framework/resources/Loader.h"
#include "vehicles/body/HoverVehicleScript.h"
#include "vehicles/effects/Dummies.h"

namespace palisk {
namespace {

constexpr float kPlaneLift = 0.05f;  // metres
constexpr float kPlaneStrength = 0.8f;
constexpr float kPlaneFadeHeight = 0.5f;  // metres
constexpr float kDecalFadeHeight = 1.5f;  // metres

}  // namespace

void VehicleShadow::Build(const HoverVehicleScript& car, Ref<SceneObject> parent, ShadowTypes type) {
    const std::string& model = car.vehicle->name;
    // The format string adds a plural s to the type, so one printed as Car is looked up under
    // Textures/Cars/Shadow.
    const std::shared_ptr<Texture> picture =
        Resources::Find<Texture>(fmt::format("Textures/{}s/Shadow/{}Shadow_Texture", ToString(car.data->type), model));
    if (!picture) return;

    // Must be set before the branch, because BuildProjection reads it.
    shadowType = type;
    const Ref<SceneObject> authored = car.Object()->Find(model + "Shadow");
    if (type == ShadowTypes::Plane) {
        BuildPlane(car, parent, authored);
        if (!authored) shadowMaterial->SetTexture("_MainTex", picture);
    } else {
        if (authored) authored->SetActive(false);
        BuildProjection(car, parent);
        shadowMaterial->SetTexture(type == ShadowTypes::Decal ? "_MainTex" : "_ShadowTex", picture);
    }
    // Without this the renderer would keep its former material, and what Update writes to
    // shadowMaterial would not show.
    shadowObject->GetComponent<Renderer>()->SetSharedMaterial(shadowMaterial);
}

void VehicleShadow::BuildPlane(const HoverVehicleScript& car, Ref<SceneObject> parent, Ref<SceneObject> authored) {
    if (authored) {
        shadowObject = authored;
        shadowObject->SetParent(parent);
        shadowMaterial = shadowObject->GetComponent<Renderer>()->SharedMaterial()->Copy();
    } else {
        shadowObject = Dummies::Attach("Effects/Misc/ShadowPlane_Prefab", parent);
        shadowObject->SetLocalPosition(kUp * kPlaneLift);
        shadowObject->SetLocalScale({2 * car.settings->length, 1, 2 * car.settings->length});
        shadowMaterial = Loader::LoadMaterial("Effects/Car/CarShadow_Material", true);
    }
    shadowObject->name = car.vehicle->name + "Shadow";
    shadowMaterial->SetAssetName(car.vehicle->name + "Shadow_Material");
}

void VehicleShadow::BuildProjection(const HoverVehicleScript& car, Ref<SceneObject> parent) {
    const bool isDecal = shadowType == ShadowTypes::Decal;
    const float length = car.settings->length;
    shadowObject = Dummies::Attach(
        isDecal ? "Effects/Car/CarShadowDecal_Prefab" : "Effects/Car/CarShadowProjector_Prefab", parent);
    shadowObject->name = car.vehicle->name + "ShadowProjector_Prefab";
    // Turned 90 degrees about x, the object's local z runs vertically, so a decal's x and y scales
    // cover the road and its z scale is the depth.
    shadowObject->SetLocalPose(kUp * 0.1f, Euler(90, 180, 0));
    if (isDecal) {
        shadowObject->SetLocalScale({2 * length, 2 * length, 2});
    } else {
        shadowObject->GetComponent<Projector>()->orthographicSize = length;
    }
    shadowMaterial = shadowObject->GetComponent<Renderer>()->SharedMaterial()->Copy();
    shadowMaterial->SetAssetName(car.vehicle->name + "ShadowProjector_Material");
}

void VehicleShadow::Update(const HoverVehicleScript& car, const RayHit& ground) {
    if (!shadowObject) return;
    shadowObject->SetActive(true);
    if (shadowType == ShadowTypes::Projector) return;

    const float height = ground.distance - car.vehicle->LocalPosition().y;
    // The decal is full up to 0.5 m and gone at 1.5 m; a distance of 1 gives 0.5. The plane is
    // gone at a height of 0.5 m; 0.25 over a level road gives 0.5 * 0.8 = 0.4, and a tilt of the
    // car against the road dims it further.
    const float strength = shadowType == ShadowTypes::Decal
                               ? Clamp01(kDecalFadeHeight - ground.distance)
                               : InverseLerp(kPlaneFadeHeight, 0, height) * kPlaneStrength *
                                     std::max(0.0f, Dot(car.Object()->Up(), ground.normal));
    // A change of the material costs more than an eye could see in less than one shade.
    if (std::abs(strength - shownStrength) < 1 / 255.0f) return;
    // Only a written strength is remembered, so slow changes add up until they reach one shade.
    // The starting value of -1 lets the first strength through.
    shownStrength = strength;
    if (shadowType == ShadowTypes::Decal) {
        shadowMaterial->SetColor("_Color", kWhite.WithAlpha(strength));
    } else {
        shadowMaterial->SetFloat("_Strength", strength);
    }
}

void VehicleShadow::Destroy() {
    if (shadowObject) std::exchange(shadowObject, nullptr)->Destroy();
}

}  // namespace palisk
