/*
 * Gives a hover vehicle what makes it a race car: upgrades, arms, paint, damage stages, death and
 * kill credit. Driving, collisions and relocation stay in the base class HoverVehicleScript.
 * InitializeSpecific builds the car in an order where later steps read what earlier ones loaded.
 * From then on the base's frame step calls UpdateParts, and harm comes in through the base's
 * Damage, which ends in UpdateDamage or Die. Die starts a respawn timer and reports to Vehicles,
 * and Respawn undoes what ShowDestruction did. These paths share the health in `data` and the
 * materials in `damageMaterials`.
 */
#include "vehicles/body/CarScript.h"

#include "camera_audio/cameras/Cameras.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "framework/extensions/ColorExtensions.h"
#include "framework/game/Game.h"
#include "framework/resources/Loader.h"
#include "framework/time/TimeLord.h"
#include "kart/round/DravoChallengeData.h"
#include "kart/weapons/VehicleWeapons.h"
#include "panels/game/PlayerPanelScript.h"
#include "vehicles/Vehicles.h"
#include "vehicles/drivers/CarAIControllerScript.h"
#include "vehicles/drivers/VehicleFight.h"
#include "vehicles/drivers/VehicleRubberBandData.h"
#include "vehicles/effects/VehicleDamageEffects.h"
#include "vehicles/sound/CarSoundData.h"
#include "vehicles/track/Tracks.h"

namespace palisk {

REGISTER_CLASS(CarScript, HoverVehicleScript);

namespace {

constexpr float kHealthPerArmor = 25;
constexpr float kStageShare = 0.3333f;    // of full health
constexpr float kPlayerRespawn = 1500;    // milliseconds
constexpr float kComputerRespawn = 2500;  // milliseconds
constexpr float kDebugKeyDamage = 30;

/// Stretches of "Track7", in metres along the lap, from which a car is put back at the far end.
constexpr std::pair<float, float> kRespawnWindows[] = {{790, 840}, {850, 870}};

int Level(const std::vector<int>& upgrade) { return upgrade.empty() ? 0 : upgrade[0]; }

std::string CurrentScene() { return Challenges::challengeData ? Challenges::challengeData->scene : ""; }

}  // namespace

// With kWalls as the harmless layer, OnContactBegin takes no health for touching a wall but still
// plays its effects and sound. The other traits are read by Drive and Steer.
CarScript::CarScript()
    : HoverVehicleScript({.nitroBoostsAcceleration = true,
                          .brakeReverses = true,
                          .steersAgainstThrottle = true,
                          .harmlessLayer = VehicleLayers::kWalls}) {}

// The order matters: MeasureModel supplies `settings` and `meshRenderer`, the Setup methods need
// `upgrades`, BuildBody needs the mass, and Paint looks for the weapon material that Arm has
// loaded.
void CarScript::InitializeSpecific() {
    data->Initialize();
    MeasureModel(Vehicles::GetData<VehicleSettings>(data->settings));
    InstantiateMaterials();
    upgrades = Vehicles::GetData<VehicleUpgrades>(data->upgrades);
    Arm();
    StartRaceTracking(Game::helpers.rubberBand && data->isAI);
    SetupEngine();
    SetupArmor();
    SetupHandling();
    BuildBody();
    Paint();

    sound = std::make_shared<CarSoundData>();
    // Computer cars get the object as well, though not initialised, because OnContactBegin calls
    // it without testing for null.
    if (!data->isAI) sound->Initialize(this);
    damageEffects = std::make_shared<VehicleDamageEffects>();
    damageReferenceObject = Object()->Require(data->modelName + "Smoke_Dummy");
    BuildEffects();
    hardBoiledRespawnOverride = CurrentScene() == "Track7";
    // Comes last, since Relocate needs both the rigid body and the race data.
    Relocate(RelocateTypes::StartPosition);
}

void CarScript::Arm() {
    weapons = Vehicles::GetData<VehicleWeapons>(data->weapons);
    // Cleared first, so that with weapons switched off Reload has nothing to do, just as `enabled`
    // makes UpdateParts pass them by.
    weapons->hasWeapons = false;
    if (Game::helpers.noWeapons) {
        weapons->enabled = false;
    } else {
        weapons->Initialize(this);
    }
    fight = Vehicles::GetData<VehicleFight>("Level1");
    fight->Initialize(this);
}

void CarScript::Paint() {
    mainMaterial->SetColor("_SpecColor", kWhite);
    mainMaterial->SetFloat("_Shininess", 1);
    mainMaterial->SetTexture("_Cube", Loader::LoadTexture("Cars/Reflection/" + CurrentScene() + "Reflection_Texture"));
    // SetMaterials writes to this list, so a weapon with its own material shows the same damage as
    // the paint.
    damageMaterials = {mainMaterial};
    if (weapons->weaponMaterial) damageMaterials.push_back(weapons->weaponMaterial);
}

void CarScript::AdaptForMobile(Material& material) const {
    // InstantiateMaterials has already put the vehicle's tag in front of the name, so the test
    // looks for a part of it, not for the whole.
    const std::string& name = material.AssetName();
    if (Contains(name, "Proxy") || Contains(name, "Wheels") || Contains(name, "Matte")) {
        return material.SetShader("Dravo/Mobile/Diffuse");
    }
    material.SetShader("Dravo/Mobile/Car Optimized");
    material.SetColor("_ReflectColor", ColorExtensions::RGB(48, 48, 48));
    const auto sun = Tracks::lightDirections.find("Directional Light");
    if (sun != Tracks::lightDirections.end()) material.SetVector("_LightDirection", Vec4(sun->second, 0));
}

void CarScript::SetupEngine() {
    // Starts from the source value, so calling this again after an upgrade does not add the level
    // twice. A source speed of 40 with engine level 3 gives 43.
    settings->maxSpeed = settings->sourceMaxSpeed + Level(upgrades->engine);
    if (data->isAI) settings->maxSpeed *= DravoChallengeData::Current().aiSpeedMultiplier;
}

void CarScript::SetupArmor() {
    data->maxHealth = data->overrideHealth;
    // A positive override replaces the whole sum, so neither armour nor the challenge's multiplier
    // touches it. Otherwise a base of 100 with armour level 2 gives 150.
    if (data->overrideHealth <= 0) {
        data->maxHealth = settings->baseHealth + Level(upgrades->armor) * kHealthPerArmor;
        if (data->isAI) data->maxHealth *= DravoChallengeData::Current().aiHealthMultiplier;
    }
    data->SetHealth(data->maxHealth);
    // Must follow SetHealth, as the limits are shares of the health just filled: 150 gives about
    // 50 and 100.
    data->damageSteps = {data->health * kStageShare, data->health * kStageShare * 2};
}

void CarScript::SetupHandling() {
    const int level = Level(upgrades->handling);
    // The level is added before the multiplier, which therefore scales the upgrade too. Level 2
    // adds 0.002 here, 0.004 to braking and 0.008 to turning.
    settings->accGain = (settings->sourceAccGain + level * 0.001f) * settings->multiplier;
    settings->decGain = (settings->sourceDecGain + level * 0.002f) * settings->multiplier;
    settings->turnGain = (settings->sourceTurnGain + level * 0.004f) * settings->multiplier;
}

void CarScript::ApplyViewPreset(bool backward) {
    Cameras::UpdateSettings(cameraScript, backward ? data->cameraBackwardSetting : data->cameraSetting, vehicle);
}

void CarScript::ReadDebugKeys() {
    if (Input::GetKeyUp(Key::R)) {
        Repair();
        Reload();
    }
    if (Input::GetKeyUp(Key::U)) {
        DamageData damage;
        damage.type = DamageKind::Vehicle;
        damage.sender = Object();
        damage.damage = kDebugKeyDamage;
        Damage(damage);
    }
}

void CarScript::UpdateParts() {
    race->Update();
    if (fight->enabled) fight->Update();
    if (rubberBand->enabled) rubberBand->Update();
    if (weapons->enabled) weapons->Update(controller->primaryFire, controller->secondaryFire, controller->specialFire);
    if (sound->enabled) sound->Update();
    data->boundsCenter = meshRenderer->WorldBounds().center;
}

void CarScript::UpdateDamage() {
    // With limits of 50 and 100, a health of 120 is stage 0, 80 is stage 1 and 30 is stage 2.
    const int stage = data->health < data->damageSteps[0] ? 2 : data->health < data->damageSteps[1] ? 1 : 0;
    // Stores the new stage and leaves if it is the old one, so textures are loaded only on a
    // change.
    if (std::exchange(data->damageState, stage) == stage) return;

    using States = VehicleDamageEffects::States;
    if (stage == 0) {
        SetMaterials({}, 0);
        if (damageEffects->state != States::None) damageEffects->Destroy();
        // A new object stands ready for the next damage, which initialises it through the test for
        // None below.
        damageEffects = std::make_shared<VehicleDamageEffects>();
        return;
    }
    SetMaterials(stage == 2 ? "Damage2" : "Damage1", 1);
    if (damageEffects->state == States::None) {
        damageEffects->Initialize(damageReferenceObject, "Car/CarDamageEffects_Prefab");
    }
    damageEffects->SetState(stage == 2 ? States::Full : States::Smoke);
}

void CarScript::SetMaterials(std::string_view textureName, float alpha) {
    const auto load = [&](std::string_view kind) {
        // "Damage1" leads to "Misc/Damage1_Texture" and "Misc/Damage1NormalMap_Texture"; an empty
        // name clears both slots.
        return textureName.empty() ? nullptr : Loader::LoadTexture(fmt::format("Misc/{}{}_Texture", textureName, kind));
    };
    for (const std::shared_ptr<Material>& material : damageMaterials) {
        material->SetTexture("_DamageTex", load(""));
        material->SetTexture("_DamageBump", load("NormalMap"));
        material->SetColor("_DamageColor", material->GetColor("_DamageColor").WithAlpha(alpha));
    }
}

bool CarScript::Die(DamageData& damage) {
    // Explode marks the car as destroyed before anything else happens, so listeners of the event
    // at the end meet a finished death, with the timer running and the scores counted.
    const Ref<SceneObject> wreck = Explode();
    if (IsRoundActive() && hasCamera) ShowDestruction(wreck);
    StartRespawnTimer(data->isAI ? kComputerRespawn : kPlayerRespawn);
    if (resultsData) resultsData->AddDeath(1);
    Vehicles::Destroyed(this, CreditKiller(damage));
    return true;
}

// Returns null when there is no sender or the sender is no vehicle, so listeners must expect a
// death without a killer.
Ref<VehicleScript> CarScript::CreditKiller(const DamageData& damage) {
    if (!damage.sender) return {};
    const Ref<VehicleScript> killer = damage.sender->GetComponent<VehicleScript>();
    if (!killer) Debug::LogError(damage.sender->name, damage.sender);
    if (killer && killer->resultsData) killer->resultsData->AddTakeDown(1);
    if (killer.Get() == this) Debug::LogError("HOW DO I GET DAMAGE FROM MYSELFS - FIX THIS!");
    return killer;
}

void CarScript::ShowDestruction(Ref<SceneObject> wreck) {
    // Tells the base's Respawn to give back the camera and the normal flow of time.
    resetDestruction = true;
    if (wreck) Cameras::UpdateSettings(cameraScript, "Die", wreck);
    if (Game::helpers.allowSlowMoDestruction) TimeLord::Manipulate(0.1f, 0.2f, TimeLord::EaseTypes::In);
    if (playerPanelScript) playerPanelScript->Object()->SetActive(false);
}

void CarScript::Respawn() {
    // Comes before the base's Respawn, which fades this panel on its way through PoseOnPath.
    if (playerPanelScript) playerPanelScript->Object()->SetActive(true);
    HoverVehicleScript::Respawn();
}

void CarScript::Repair() {
    data->SetHealth(data->maxHealth);
    // Clears the damage textures and smoke, which a change of health alone would leave in place.
    UpdateDamage();
}

void CarScript::Reload() {
    if (weapons->hasWeapons) weapons->Reload();
}

void CarScript::AdjustRespawnPoint() {
    if (!hardBoiledRespawnOverride) return;
    for (const auto& [from, to] : kRespawnWindows) {
        if (race->progress < from || race->progress > to) continue;
        Debug::LogError("[CarScript] Hardboiled respawn override!");
        // GetPosition takes a share of the lap, not metres: a car at 800 is moved to 840, which on
        // a path of 2000 is 0.42. PoseOnPath reads the point right afterwards.
        race->closestPoint = race->path->GetPosition(to / race->path->length);
        if (const auto computer = controller.As<CarAIControllerScript>()) {
            computer->raceStates = CarAIControllerScript::RaceStates::Race;
        }
    }
}

}  // namespace palisk
