/*
 * Takes a special from ready to active, through its cool-down and back to ready. Fire starts it,
 * UpdateSpecific counts whichever phase is running and passes the state on to the kart's ammo, and
 * Deactivate leads from active into the cool-down. Derived classes hook into these steps; one that
 * replaces Activate still has to call StartTiming.
 */
#include "kart/specials/SpecialWeaponScript.h"

#include "camera_audio/cameras/Cameras.h"
#include "engine/platform/Screen.h"
#include "framework/flow/ChallengeData.h"
#include "framework/interface/Interface.h"
#include "framework/textdata/ParseUtils.h"
#include "framework/textdata/SharedData.h"
#include "framework/utils/ObjectSearch.h"
#include "kart/weapons/VehicleWeaponsAmmo.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"
#include "vehicles/drivers/VehicleFight.h"

namespace palisk {

REGISTER_CLASS(SpecialWeaponScript, VehicleWeaponScript);

void SpecialWeaponScript::InitializeSpecific() {
    const Dictionary& specials = SharedData::shared["SpecialWeapons"].D();
    const DicEntry* forComputer = IsAI() ? specials.Find("AI" + weaponName) : nullptr;
    ParseUtils::ParseDictionaryToClass((forComputer ? *forComputer : specials[weaponName]).D(), specialData);
    // Must follow the parsing: it saves the full times, since duration and coolDown are themselves
    // counted down.
    specialData.Initialize();
}

bool SpecialWeaponScript::IsAI() const { return vehicleScript->data->isAI; }

Ref<SceneObject> SpecialWeaponScript::Part(std::string_view name) const {
    const Ref<SceneObject> own = Object()->FindDeep(name);
    return own ? own : Utils::RequireChild(vehicleScript->Object(), name);
}

Ref<VehicleScript> SpecialWeaponScript::Target() const {
    const Ref<VehicleScript> foe = vehicleScript->fight->targetVehicleScript;
    // A foe that is no longer active gives way to the closest target.
    return foe && foe->Object()->IsActive() ? foe : Vehicles::GetClosestTarget(vehicleScript);
}

void SpecialWeaponScript::UpdateSpecific() {
    if (active) {
        UpdateActive();
    } else if (coolDownActive) {
        // Counted first, so UpdateCoolDown gets one last call with coolDownActive already false,
        // which derived classes use to restore their parts.
        CountCoolDown();
        UpdateCoolDown();
    }
    // Stays true while the special is active; only the cool-down clears it.
    Ammo().specialAvailable = !coolDownActive;
    Ammo().specialStateAsPercentage = stateAsPercentage;
}

void SpecialWeaponScript::UpdateActive() {
    CountDuration();
    Control();
}

void SpecialWeaponScript::CountDuration() {
    Time::CountDown(specialData.duration, deltaTime);
    if (specialData.duration == 0) Deactivate();
    // With 4 of 10 seconds left this is 0.4. In the last frame it is 0, where the cool-down picks
    // up.
    stateAsPercentage = InverseLerp(0, specialData.sourceDuration, specialData.duration);
}

void SpecialWeaponScript::CountCoolDown() {
    Time::CountDown(specialData.coolDown, deltaTime);
    // With 3 of 12 seconds left this is 0.75.
    stateAsPercentage = 1 - InverseLerp(0, specialData.sourceCoolDown, specialData.coolDown);
    if (specialData.coolDown > 0) return;
    coolDownActive = false;
    if (!IsAI() && Challenges::challengeData->state == Challenges::States::Active) {
        Interface::ShowStatus("SpecialAvailable");
    }
}

void SpecialWeaponScript::Fire(bool action) {
    if (action && !active && !coolDownActive) Activate();
}

void SpecialWeaponScript::Reset() {
    if (active) Deactivate();
}

void SpecialWeaponScript::ReloadOverride() {
    if (active || !coolDownActive) return;
    // The flag is left to the next CountCoolDown, so this ending takes the same path as a normal
    // one, status message and last UpdateCoolDown included.
    specialData.coolDown = 0;
    stateAsPercentage = 1;
}

void SpecialWeaponScript::StartTiming() {
    active = true;
    specialData.duration = specialData.sourceDuration;
    // Filled at the start, so a special that Reset ends early still has its whole cool-down to
    // wait out.
    specialData.coolDown = specialData.sourceCoolDown;
}

void SpecialWeaponScript::Activate() {
    StartTiming();
    if (IsAI() || handOver == HandOver::None) return;
    HandOverDriver();
    SetView(weaponName, cameraObject);
    SetCursorCaptured(true);
}

void SpecialWeaponScript::Deactivate() {
    active = false;
    coolDownActive = true;
    // The same test as in Activate, so that only what was taken from a player is given back.
    if (IsAI() || handOver == HandOver::None) return;
    vehicleScript->AddController(VehicleControllers::UserDefault);
    SetView(vehicleScript->data->cameraSetting, vehicleScript->vehicle);
    SetCursorCaptured(false);
}

void SpecialWeaponScript::HandOverDriver() const {
    const Challenges::SubTypes subType = Challenges::challengeData->subType;
    // In the menu and the credits the kart gets the empty controller instead of the computer
    // driver.
    const bool isShow = subType == Challenges::SubTypes::Menu || subType == Challenges::SubTypes::Credits;
    vehicleScript->AddController(isShow ? VehicleControllers::Empty : VehicleControllers::AI);
}

void SpecialWeaponScript::SetView(std::string_view preset, Ref<SceneObject> target) const {
    // A kart with a camera of its own changes that one; otherwise the preset goes to the call that
    // names no camera.
    if (vehicleScript->cameraScript) {
        Cameras::UpdateSettings(vehicleScript->cameraScript, preset, target);
    } else {
        Cameras::UpdateSettings(preset, target);
    }
}

void SpecialWeaponScript::SetCursorCaptured(bool captured) {
    Cursor::SetLocked(captured);
    Cursor::SetVisible(!captured);
}

}  // namespace palisk
