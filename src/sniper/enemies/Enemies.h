#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

class EnemyScript;
class Material;
class SpawnTargetScript;
struct DamageData;
struct SpawnSetData;

/// Also known as EnemyScript::States. Each name is also the tag of that state's animations.
enum class EnemyStates { None, Idle, Move, Cover, Attack, StandDown, Fire, Hit, Die, Cheer, CheerIdle };
REFLECT_ENUM(EnemyStates, None, Idle, Move, Cover, Attack, StandDown, Fire, Hit, Die, Cheer, CheerIdle);

/// Makes the enemies, lists the living and reports each death.
class Enemies : public Manager<Enemies> {
public:
    /// Kind X has the template "EnemyX_Prefab", the behaviour EnemyXScript and the record "EnemyXData".
    enum class Types { Gunner, RPG, Sniper, Suicide, Juggernaut, Tank, Hind };
    using List = std::vector<Ref<EnemyScript>>;

    List allEnemies;  // oldest first
    std::map<std::string, std::shared_ptr<Material>> materials;
    /// Raised while the enemy is still listed, with the result already in the record.
    Event<Ref<EnemyScript>, const DamageData&> OnEnemyKilled;

    /// `aTarget` is 0 for the mission's target and 1 to 4 for a post. A kind without a template turns the entry into
    /// a Gunner.
    static void Spawn(SpawnSetData& aSetData, Ref<SpawnTargetScript> aSpawnTargetScript, float aLag, int aTarget);
    static void Register(Ref<EnemyScript> anEnemyScript);
    static void DeRegister(Ref<EnemyScript> anEnemyScript);
    static void Killed(Ref<EnemyScript> anEnemyScript, const DamageData& aDamageData);

    /// The dying are left alone.
    static void SetState(EnemyStates aState) { SetState(aState, Ensure().allEnemies); }
    static void SetState(EnemyStates aState, List anEnemiesList);
    static void SetState(EnemyStates aState, Ref<EnemyScript> anEnemyScript);

    static float GetAccuracyMultiplier();
    static float GetAttackRateMultiplier();

    /// Removes them all, and reports no death.
    static void DestroyEnemies();
    static void Destroy() {}

private:
    void OnManagerCreate() override;
};
REFLECT_ENUM(Enemies::Types, Gunner, RPG, Sniper, Suicide, Juggernaut, Tank, Hind);

}  // namespace palisk
