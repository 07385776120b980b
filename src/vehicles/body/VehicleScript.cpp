#include "vehicles/body/VehicleScript.h"

#include "camera_audio/cameras/Cameras.h"
#include "controller/players/zAirConsole.h"
#include "engine/render/Renderer.h"
#include "framework/database/GameData.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/game/Game.h"
#include "framework/resources/Loader.h"
#include "kart/penalties/VehiclePenaltyScript.h"
#include "vehicles/Vehicles.h"
#include "vehicles/effects/VehicleFloaterScript.h"

namespace palisk {

REGISTER_CLASS(VehicleScript, Component);

namespace {

/// Not to a phone that has finished, has no kart, or waits beyond the player limit.
void ShowPads() {
    if (!zAirConsole::instance) return;
    for (const Vehicles::Handle& kart : Vehicles::PlayerVehicles()) {
        const zAirConsoleUser& user = *kart->airConsoleUser;
        if (user.isRealUser && user.IsPlaying() && kart->race->raceState != VehicleRaceData::RaceStates::Finished) {
            zAirConsole::instance->SetView(user.deviceID, "GameAlternative");
        }
    }
}

}  // namespace

void VehicleScript::Initialize(std::shared_ptr<zAirConsoleUser> user, std::shared_ptr<VehicleData> record,
                               VehicleControllers driver, const ObjectSpawnData& spawn) {
    ObjectExtensions::SetLayerRecursively(Object(), VehicleLayers::kVehicles);
    airConsoleUser = std::move(user);
    data = std::move(record);
    vehicle = boundsObject = Object()->Require(data->modelName);
    vehicleSpawnData = spawn;
    InitializeSpecific();
    const bool byPhone = driver == VehicleControllers::UserAirConsole && !data->isAI;
    // A phone that is silent as its kart is built gets the kart on its return, like one that falls silent later.
    AddController(byPhone && airConsoleUser->isSilent ? VehicleControllers::AI : driver);
    if (byPhone) {
        // The computer drives while the phone is silent and once it has gone, and the phone again on its return. A
        // rejoin is numbered after it is reconnected, and is announced only with a seat: one that finds its seat taken
        // by a phone that waited leaves the kart to the computer unless a seat comes its way before the race ends.
        airConsoleUser->OnSilent.Add(this, &VehicleScript::DriveWhileSilent);
        airConsoleUser->OnDisconnect.Add(this, &VehicleScript::AddControllerAI);
        airConsoleUser->OnHeardAgain.Add(this, &VehicleScript::DriveOnReturn);
        if (zAirConsole::instance) {
            zAirConsole::instance->OnPlayerAdded.Add(this, [this](const UserPtr& added) {
                if (added == airConsoleUser) AddControllerUserAirConsole();
            });
        }
    }
    rigidBody = GetComponent<RigidBody>();
    FreezeVehicle(true);
    Vehicles::Register(this);
}

void VehicleScript::OnPhysicsStep() {
    if (data) FixedUpdateSpecific();
}

void VehicleScript::OnFrame() {
    if (!data) return;
    const bool runs = active && !Game::state.paused;
    controller->SetEnabled(runs && allowInput);
    if (runs && data->health > 0) UpdateSpecific();
}

void VehicleScript::OnDestroy() { Vehicles::DeRegister(this); }

void VehicleScript::AddController(VehicleControllers kind) {
    if (controller) controller->Destroy();
    const std::string className = ToString(data->type) + ToString(kind) + "ControllerScript";
    const bool exists = FindClass(className) != nullptr;
    controller =
        Object()->AddComponent(exists ? className : "EmptyVehicleControllerScript").As<VehicleControllerScript>();
    controller->Initialize();
    controller->type = exists ? kind : VehicleControllers::Empty;
    // A driver runs ahead of its vehicle, and would otherwise get a frame in before being told to wait.
    controller->SetEnabled(active && allowInput && !Game::state.paused);
}

void VehicleScript::AddControllerAI() {
    if (controller->type != VehicleControllers::AI) {
        Debug::LogError("[VehicleScript] AddControllerAI() CHANGE CONTROLLER TO AI!");
        AddController(VehicleControllers::AI);
    }
    if (race->raceState != VehicleRaceData::RaceStates::Finished) ShowPads();
}

void VehicleScript::AddControllerUserAirConsole() {
    if (race->raceState == VehicleRaceData::RaceStates::Finished) return;
    Debug::LogError("[VehicleScript] AddControllerUserAirConsole() CHANGE CONTROLLER TO UserAirConsole!");
    AddController(VehicleControllers::UserAirConsole);
    ShowPads();
    // Once more when the phone has caught up; on the manager, as a wrecked vehicle runs no routines.
    Vehicles::Ensure().Run(HoldBeforeShow());
}

// A silence changes only who drives: the other phones keep the pad they hold, and the silent one finds its own view
// replayed on its return.
void VehicleScript::DriveWhileSilent() {
    if (controller->type != VehicleControllers::AI) AddController(VehicleControllers::AI);
}

void VehicleScript::DriveOnReturn() {
    if (race->raceState == VehicleRaceData::RaceStates::Finished || !airConsoleUser->IsPlaying()) return;
    if (controller->type != VehicleControllers::UserAirConsole) AddController(VehicleControllers::UserAirConsole);
}

Routine VehicleScript::HoldBeforeShow() {
    co_await Seconds(0.1f);
    ShowPads();
}

void VehicleScript::FreezeVehicle(bool state) {
    rigidBody->SetConstraints(state ? Freeze::PositionX | Freeze::PositionZ : Freeze::None);
}

bool VehicleScript::EnterVehicle(VehicleControllers kind, Ref<SceneObject> driver) {
    inUseData.inUse = true;
    inUseData.driver = driver;
    driver->SetActive(false);
    if (const auto preset = Cameras::CurrentCameraData()) inUseData.previousCameraSetting = preset->settings;
    AddController(kind);
    EnterVehicleSpecific();
    Cameras::UpdateSettings(data->cameraSetting, Object());
    return true;
}

void VehicleScript::ExitVehicle() {
    inUseData.inUse = false;
    const Ref<SceneObject> driver = std::exchange(inUseData.driver, nullptr);
    driver->SetActive(true);
    const float roof = boundsObject->GetComponent<Renderer>()->WorldBounds().Size().y + 0.1f;
    driver->SetPose(boundsObject->Position() + kUp * roof, Euler(0, vehicle->EulerAngles().y, 0));
    AddController(VehicleControllers::Empty);
    Cameras::UpdateSettings(std::exchange(inUseData.previousCameraSetting, {}));
    ExitVehicleSpecific();
}

void VehicleScript::Relocate(RelocateTypes, Ref<SceneObject>) { vehicleSpawnData.Reset(Object()); }

void VehicleScript::AddPower(VehiclePowers power) {
    if (power == VehiclePowers::None) return;
    const std::string size = power == VehiclePowers::NitroSmall ? "Small" : "Normal";
    if (!HasActiveItem(ItemTypes::Nitro)) activeItems.push_back(ItemTypes::Nitro);
    Nitro(GameData::Get<VehicleNitroData>(data->isAI ? size + "AI" : size));
}

void VehicleScript::AddPenalty(VehiclePenalties penalty) {
    const VehiclePenalties running = Vehicles::GetPenaltyType(this);
    if (running != VehiclePenalties::None) {
        Debug::LogWarning("{} already has a penalty. Penalty was {}", data->character, ToString(running));
    } else if (penalty != VehiclePenalties::None) {
        currentPenalty = Object()->AddComponent(ToString(penalty) + "Script").As<VehiclePenaltyScript>();
    }
}

void VehicleScript::AddCamera(Ref<CameraScript> camera) {
    if (!camera) return;
    cameraScript = camera;
    hasCamera = true;
}

void VehicleScript::AddPlayerPanel(Ref<PlayerPanelScript> panel) {
    if (!panel) return;
    playerPanelScript = panel;
    hasPlayerPanel = true;
}

void VehicleScript::AddFloater() {
    const Ref<SceneObject> tag = Loader::LoadTemplate("2D/Floater");
    tag->name = Object()->name.substr(0, Object()->name.find('_')) + "Floater_Prefab";
    tag->SetParent(Object());
    vehicleFloaterScript = tag->AddComponent<VehicleFloaterScript>();
    vehicleFloaterScript->Initialize(this);
}

void VehicleScript::DestroyVehicle() {
    // The player's record outlives the vehicle, which itself lasts to the end of the frame.
    airConsoleUser->OnSilent.RemoveAll(this);
    airConsoleUser->OnDisconnect.RemoveAll(this);
    airConsoleUser->OnHeardAgain.RemoveAll(this);
    if (zAirConsole::instance) zAirConsole::instance->OnPlayerAdded.RemoveAll(this);
    Object()->Destroy();
    Vehicles::DeRegister(this);
}

}  // namespace palisk
