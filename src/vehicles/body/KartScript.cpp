/*
 * Fills in the steps that the shared hover body leaves to each vehicle. InitializeSpecific
 * assembles the kart, and UpdateParts passes each update on to race tracking, rubber band, sound
 * and driver figure. It also refreshes isCurrentVehicle, which Die reads to decide whether the
 * wreck is shown. Die trades the vehicle for its wreck, starts the respawn timer and reports the
 * loss to Vehicles.
 */
#include "vehicles/body/KartScript.h"

#include "camera_audio/cameras/Cameras.h"
#include "engine/input/Input.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "framework/database/GameData.h"
#include "framework/flow/ChallengeData.h"
#include "framework/interface/Interface.h"
#include "framework/time/TimeLord.h"
#include "vehicles/Vehicles.h"
#include "vehicles/drivers/VehicleRubberBandData.h"
#include "vehicles/effects/VehicleCharacterData.h"
#include "vehicles/sound/CarSoundData.h"

namespace palisk {

REGISTER_CLASS(KartScript, HoverVehicleScript);

namespace {

constexpr int kHarmlessLayer = 15;
constexpr float kPlayerRespawn = 1500;    // milliseconds
constexpr float kComputerRespawn = 2000;  // milliseconds
// VehicleRespawnScript does nothing while its time is negative, so the vehicle stays away.
constexpr float kNever = -1;
constexpr float kGloatSeconds = 2;

bool DeathIsFinal() {
    const ChallengeData* round = Challenges::challengeData.get();
    return round && (round->subType == Challenges::SubTypes::Boss || round->subType == Challenges::SubTypes::Credits);
}

}  // namespace

KartScript::KartScript() : HoverVehicleScript({.harmlessLayer = kHarmlessLayer}) {}

void KartScript::InitializeSpecific() {
    MeasureModel(GameData::Get<VehicleSettings>(data->name, false));
    InstantiateMaterials();
    StartRaceTracking(data->isAI);
    BuildBody();
    sound = std::make_shared<CarSoundData>();
    sound->Initialize(this);
    characterData = std::make_shared<VehicleCharacterData>();
    characterData->Initialize(this);
    // Follows InstantiateMaterials, which gives the vehicle its own copies, so the colour stays on
    // this kart.
    mainMaterial->SetColor("_Color", data->characterColor);
    BuildEffects();
    nitroData = GameData::Get<VehicleNitroData>("Normal");
    // Reads race->position and may attach to the vehicle's effects, so both have to be set up by
    // now.
    nitroData.Initialize(*this);
    Relocate(RelocateTypes::StartPosition);
}

void KartScript::AdaptForMobile(Material& material) const {
    const std::string& name = material.AssetName();
    // A kart's shadow fails this test and keeps its shader unless its name also contains the
    // character's. The emission colour below is set in every case.
    if (Contains(name, "Kart") && !Contains(name, "Shadow")) {
        material.SetShader("Brindle/Unlit/Kart");
    } else if (Contains(name, data->character)) {
        material.SetShader("Brindle/Unlit/Character");
    }
    material.SetColor("_EmissionColor", Environment::Current().ambientColor);
}

Ref<CameraScript> KartScript::ViewCamera() const { return Cameras::CurrentCameraScript(); }

void KartScript::ApplyViewPreset(bool backward) {
    const std::shared_ptr<CameraData> preset = GameData::Get<CameraData>("DefaultCar", false);
    preset->settings = backward ? data->cameraBackwardSetting : data->cameraSetting;
    Cameras::UpdateSettings(preset, vehicle);
}

void KartScript::ReadDebugKeys() {
    if (Input::GetKeyUp(Key::R)) Relocate(RelocateTypes::ClosestPoint);
}

void KartScript::UpdateParts() {
    isCurrentVehicle = Vehicles::CurrentVehicle().Get() == this;
    race->Update();
    if (rubberBand->enabled) rubberBand->Update();
    sound->Update();
    characterData->Update();
}

bool KartScript::Die(DamageData& damage) {
    const Ref<SceneObject> wreck = Explode();
    if (IsRoundActive() && isCurrentVehicle) ShowDestruction(wreck);

    const bool isFinal = data->isAI && DeathIsFinal();
    // A computer in a boss or credits round gets -1 and stays out; elsewhere it waits 2 seconds,
    // and a player 1.5.
    StartRespawnTimer(isFinal ? kNever : data->isAI ? kComputerRespawn : kPlayerRespawn);
    const Ref<HoverVehicleScript> watcher = Vehicles::CurrentVehicle().As<HoverVehicleScript>();
    // Runs on the watching vehicle, as a wrecked one runs no routines.
    if (isFinal && watcher) watcher->Run(watcher->HoldResetDestruction(kGloatSeconds));

    // Without a ramming vehicle as sender, the loss is reported with no one to credit.
    const bool rammed = damage.type == DamageKind::Vehicle && damage.sender;
    Vehicles::Destroyed(this, rammed ? damage.sender->GetComponent<VehicleScript>() : nullptr);
    return true;
}

void KartScript::ShowDestruction(Ref<SceneObject> wreck) {
    resetDestruction = true;
    // With no wreck the camera stays put, but time and panel still change.
    if (wreck) Cameras::UpdateSettings("CarDie", wreck);
    TimeLord::Manipulate(0.1f, 0.2f, TimeLord::EaseTypes::In);
    Interface::SetPanelActive("GamePanel", false);
}

}  // namespace palisk
