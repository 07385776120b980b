/*
 * Mounts glows at a car's light dummies and switches them by mode and brake. Build sets the mode
 * from the time of day; Update and Toggle work out a new state, and all three pass it to Show,
 * which records it and applies it to the glows. The rear glows share one material, so a single
 * write changes their brightness together.
 */
#include "vehicles/effects/VehicleLights.h"

#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "vehicles/body/HoverVehicleScript.h"
#include "vehicles/effects/Dummies.h"

namespace palisk {
namespace {

constexpr float kBrakeGain = 1.2f;  // of size and brightness
constexpr float kDarkRoad = 0.3f;   // luminance

std::vector<Ref<SceneObject>> Mount(const HoverVehicleScript& car, std::string_view dummyKind,
                                    std::string_view lightKind, float pitch) {
    std::vector<Ref<SceneObject>> glows;
    for (const Ref<SceneObject>& dummy : Dummies::FindSeries(car.Object(), car.vehicle->name, dummyKind)) {
        const Ref<SceneObject> glow = Dummies::Attach(fmt::format("Effects/Car/{}Effect_Prefab", lightKind), dummy);
        glows.push_back(glow);
        glow->name = fmt::format("{}{}{}", car.vehicle->name, lightKind, glows.size());
        glow->Rotate({pitch, 0, 0});
        for (const Ref<Light>& lamp : glow->GetComponentsInChildren<Light>()) lamp->SetEnabled(false);
    }
    return glows;
}

}  // namespace

void VehicleLights::Build(const HoverVehicleScript& car, bool day) {
    frontLightEffects = Mount(car, "FrontLight", "HeadLight", -90);
    rearLightEffects = Mount(car, "RearLight", "RearLight", 90);
    for (const Ref<SceneObject>& glow : rearLightEffects) {
        const Ref<Renderer> flare = glow->Child(0)->GetComponent<Renderer>();
        // The first rear glow supplies a copy of the template's material, so this car can brighten
        // its flares without changing those of other cars. The boost is read unscaled, as the base
        // for each later gain.
        if (!rearLightMaterial) {
            rearLightMaterial = flare->SharedMaterial()->Copy();
            rearLightMaterial->SetAssetName(car.vehicle->name + "RearLightFlares_Material");
            defaultIntensity = rearLightMaterial->GetFloat("_Boost");
        }
        flare->SetSharedMaterial(rearLightMaterial);
    }
    lightEffectType = day ? LightEffectTypes::Brake : LightEffectTypes::Continuous;
    Show(!day, false);
}

void VehicleLights::Update(bool brake, Color roadLight) {
    bool on = lightsOn;
    if (lightEffectType == LightEffectTypes::Dynamic && Time::CountDown(dynamicInterval)) {
        dynamicInterval = 1;
        // A grey of 0.2 has a luminance of 0.2 and turns the lights on; white has 1 and turns them
        // off.
        on = 0.3f * roadLight.r + 0.59f * roadLight.g + 0.11f * roadLight.b <= kDarkRoad;
    }
    if (on != lightsOn || brake != braking) Show(on, brake);
}

void VehicleLights::Toggle() {
    if (lightEffectType == LightEffectTypes::Off) return;
    lightEffectType = lightsOn ? LightEffectTypes::Brake : LightEffectTypes::Continuous;
    // Drops the brake state; if the brake is held, the next Update sees the difference and shows
    // it again.
    Show(!lightsOn, false);
}

void VehicleLights::Show(bool on, bool brake) {
    lightsOn = on;
    braking = brake;
    const float gain = brake ? kBrakeGain : 1;
    for (const Ref<SceneObject>& glow : frontLightEffects) glow->SetActive(on);
    for (const Ref<SceneObject>& glow : rearLightEffects) {
        // With the lights off, the rear glows still show while braking, a fifth larger and
        // brighter.
        glow->SetActive(on || brake);
        glow->SetLocalScale(kOne * gain);
    }
    if (rearLightMaterial) rearLightMaterial->SetFloat("_Boost", defaultIntensity * gain);
}

}  // namespace palisk
