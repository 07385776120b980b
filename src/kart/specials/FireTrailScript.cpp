/*
 * Keeps the kart's nitro flag set while its two rear wheels lay flame marks, then lets the new
 * marks fade during the cool-down. The first activation builds one trail mesh per wheel, both
 * drawn with one material. UpdateActive and UpdateCoolDown each choose the intensity and then go
 * through UpdateFireTrails, which lays the marks and steps the flame picture.
 */
#include "kart/specials/FireTrailScript.h"

#include "combat/effects/Effects.h"
#include "combat/effects/FireTrail.h"
#include "engine/render/Renderer.h"
#include "framework/resources/Loader.h"
#include "vehicles/body/HoverVehicleScript.h"
#include "vehicles/effects/Dummies.h"

namespace palisk {

REGISTER_CLASS(FireTrailScript, SpecialWeaponScript);

namespace {
constexpr std::size_t kRearWheels[] = {2, 3};
constexpr float kFlameHeight = 0.9f;  // metres
}  // namespace

void FireTrailScript::BuildTrails() {
    carScript = vehicleScript.As<HoverVehicleScript>();
    holder = SceneObject::Create(carScript->data->modelName + "FireTrail", Effects::Parent());
    fireTrailMaterial = Loader::LoadMaterial("Effects/FireTrailEffect_Material", true);
    fireTrailMaterial->SetAssetName(carScript->data->name + "FireTrailEffect_Material");
    for (const std::size_t wheel : kRearWheels) {
        const Ref<SceneObject> object = Dummies::Attach("Effects/Car/FireTrailEffect_Prefab", holder);
        object->name = Split(carScript->wheelList.at(wheel).object->name, '_').front() + "FireTrail_Prefab";
        object->GetComponent<Renderer>()->SetSharedMaterial(fireTrailMaterial);
        const auto mesh = object->AddComponent<FireTrail>();
        mesh->markHeight = kFlameHeight;
        mesh->fireMaterial = fireTrailMaterial;
        trails.push_back({mesh, wheel});
    }
    weaponSFX = WeaponSound("Weapons/FlameThrower", Object());
    weaponSFX.StartSilentLoop();
    weaponBurstSFX = WeaponSound("Weapons/FlamethrowerBurst", Object());
}

void FireTrailScript::Activate() {
    SpecialWeaponScript::Activate();
    // BuildTrails is what sets carScript, so an empty one means that nothing has been built yet.
    if (!carScript) BuildTrails();
    intensityDelay = sourceIntensityDelay;
    ResetTrails();
    weaponSFX.SetAudible(true);
    weaponBurstSFX.Play();
}

void FireTrailScript::Deactivate() {
    SpecialWeaponScript::Deactivate();
    if (carScript) carScript->nitro = false;
    weaponSFX.Stop();
    weaponBurstSFX.Stop();
}

void FireTrailScript::UpdateActive() {
    CountDuration();
    // CountDuration may just have called Deactivate, which clears the flag; setting it unchecked
    // would leave the nitro on after the end.
    if (active) carScript->nitro = true;
    intensity = 1;
    UpdateFireTrails();
}

void FireTrailScript::UpdateCoolDown() {
    Time::CountDown(intensityDelay, deltaTime);
    // With 0.25 of the 1 second left, new marks get a quarter of full intensity.
    intensity = intensityDelay / sourceIntensityDelay;
    UpdateFireTrails();
}

void FireTrailScript::AddMarks() {
    for (Trail& trail : trails) {
        const VehicleWheel& wheel = carScript->wheelList[trail.wheel];
        if (!trail.mesh || !wheel.object) continue;  // the scene is being taken down
        const Vec3 foot = wheel.object->Position() - kUp * wheel.radius;
        // The index that comes back goes in again with this wheel's next mark; -1 stands for no
        // mark before it.
        trail.lastIndex = trail.mesh->AddFireTrail(foot, kUp, intensity, trail.lastIndex);
    }
}

void FireTrailScript::UpdateFireTrails() {
    AddMarks();
    if (!Time::CountDown(timePerFrame, deltaTime)) return;
    timePerFrame = sourceTimePerFrame;
    // A sixteenth of the picture per step, so after 16 steps, or about a second, 0.9375 + 0.0625
    // wraps to 0.
    fireTrailMaterial->SetTextureOffset("_MainTex", glm::fract(fireTrailMaterial->GetTextureOffset() + offset));
}

void FireTrailScript::ResetTrails() {
    // Each round lays one mark per wheel, so maxMarks rounds replace all the old ones. Before the
    // first use there is no kart here and the loop does not run.
    for (int i = 0; carScript && i < FireTrail::maxMarks; ++i) AddMarks();
}

void FireTrailScript::OnDisable() {
    Reset();
    // Has to follow Reset, whose Deactivate starts a cool-down.
    coolDownActive = false;
    ResetTrails();
}

void FireTrailScript::OnDestroy() {
    // The holder hangs under the effects' parent, not under the kart, so it does not go with the
    // kart by itself.
    if (holder) holder->Destroy();
}

}  // namespace palisk
