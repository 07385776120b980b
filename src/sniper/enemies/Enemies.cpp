/*
 * Creates enemies from spawn entries, keeps the list of those registered, and passes state
 * changes, kills and difficulty multipliers between them and the rest of the game. Spawn joins a
 * model, a data record and a script by the name of the enemy's type, so all three must follow the
 * same naming.
 */
#include "sniper/enemies/Enemies.h"

#include "controller/players/zAirConsole.h"
#include "controller/title/Vantor.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/game/Game.h"
#include "framework/resources/Loader.h"
#include "sniper/Gunplay.h"
#include "sniper/enemies/EnemyFollowPathScript.h"
#include "sniper/enemies/EnemyScript.h"
#include "sniper/waves/Spawners.h"

namespace palisk {

REGISTER_MANAGER(Enemies);

namespace {

// A Tank from the folder EnemiesMobile is Characters/EnemiesMobile/Vehicles/EnemyTank_Prefab;
// kinds other than Tank and Hind are looked for under Soldiers.
Ref<SceneObject> CloneTemplate(Enemies::Types kind, std::string_view folder) {
    const bool isVehicle = kind == Enemies::Types::Tank || kind == Enemies::Types::Hind;
    return Loader::LoadTemplate(
        fmt::format("Characters/{}/{}/Enemy{}_Prefab", folder, isVehicle ? "Vehicles" : "Soldiers", ToString(kind)));
}

}  // namespace

void Enemies::OnManagerCreate() {
    const auto load = [this](std::string_view model, std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            // Keyed by the bare name, without model or platform: EnemyTank comes from
            // Materials/3D/Vehicles/MaterialsMobile/EnemyTank_Material on a mobile platform, but
            // is found as EnemyTank everywhere.
            materials[name] = Resources::Find<Material>(
                fmt::format("Materials/3D/{}/{}/{}_Material", model, PlatformFolder("Materials"), name));
        }
    };
    load("Characters/Enemies/EnemySoldier", {"EnemyGunner", "EnemyRPG", "EnemySniper", "EnemySuicide"});
    load("Characters/Enemies/EnemyJuggernaut", {"EnemyJuggernaut"});
    load("Vehicles", {"EnemyHind", "EnemyHindRotor", "EnemyTank", "EnemyTankTrack"});
}

void Enemies::Spawn(SpawnSetData& aSetData, Ref<SpawnTargetScript> aSpawnTargetScript, float, int aTarget) {
    Ref<SceneObject> object = CloneTemplate(aSetData.enemyType, PlatformFolder("Enemies"));
    if (!object) {
        Debug::LogError("[Enemies] Spawn(). No such enemy yet. Enemy was {}. We're spawning a Gunner to continue.",
                        ToString(aSetData.enemyType));
        // The caller's own entry is changed, so that the data and script chosen below match the
        // Gunner's model. Later spawns from that entry are Gunners too.
        aSetData.enemyType = Types::Gunner;
        object = CloneTemplate(Types::Gunner, "Enemies");
    }
    TransformExtensions::ResetToParent(object, Ensure().Object());
    object->SetPosition(aSpawnTargetScript->Object()->Position());

    const std::string stem = "Enemy" + ToString(aSetData.enemyType);
    // A clone for each enemy, so that what happens to one does not alter the loaded asset or
    // another enemy.
    const auto record = CloneAsset(Resources::Load<EnemyCharacterData>(stem + "Data"));
    // Without a record the model is removed again, and nothing is spawned.
    if (!record) return object->Destroy();
    const auto enemy = object->AddComponent(stem + "Script").As<EnemyScript>();
    enemy->Initialize(record);
    enemy->SetTarget(aTarget);
    if (aSpawnTargetScript->hasPath)
        object->AddComponent<EnemyFollowPathScript>()->Initialize(enemy, aSpawnTargetScript->pathData);
}

void Enemies::Register(Ref<EnemyScript> anEnemyScript) {
    // Instance rather than Ensure: with no manager there is no list to keep, and the call does
    // nothing.
    if (Instance()) Instance()->allEnemies.push_back(anEnemyScript);
}

void Enemies::DeRegister(Ref<EnemyScript> anEnemyScript) {
    if (Instance()) std::erase(Instance()->allEnemies, anEnemyScript);
}

void Enemies::Killed(Ref<EnemyScript> anEnemyScript, const DamageData& aDamageData) {
    Ensure().OnEnemyKilled(anEnemyScript, aDamageData);
}

void Enemies::SetState(EnemyStates aState, List anEnemiesList) {
    for (const Ref<EnemyScript>& enemy : anEnemiesList) SetState(aState, enemy);
}

void Enemies::SetState(EnemyStates aState, Ref<EnemyScript> anEnemyScript) {
    // Not one that is dying: a cheer would clear the trigger of its fall, and its body would stand on and cheer.
    if (!anEnemyScript->destroyed) anEnemyScript->SetState(aState);
}

float Enemies::GetAccuracyMultiplier() {
    // Without AirConsole the game counts as having one player.
    const int players = Game::helpers.airConsoleEnabled ? int(zAirConsole::instance->connectedUsers.size()) : 1;
    return Vantor::Ensure().gameData->GetAccuracyMultiplier(players);
}

float Enemies::GetAttackRateMultiplier() { return Vantor::Ensure().gameData->GetAttackRateMultiplier(); }

void Enemies::DestroyEnemies() {
    // A copy, since an enemy that leaves through DeRegister during the loop would upset iterators
    // into allEnemies. The walk goes from the newest to the oldest.
    const List living = Ensure().allEnemies;
    for (auto enemy = living.rbegin(); enemy != living.rend(); ++enemy) (*enemy)->DestroyEnemy(false);
}

}  // namespace palisk
