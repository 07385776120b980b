#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

class CrateScript;
class SpawnTargetScript;
struct DamageData;
struct SpawnSetData;

/// Drops supply crates, and tells when one has been shot open. The mission pays the reward.
class Crates : public Manager<Crates> {
public:
    enum class Types {
        Cash250,
        Cash500,
        Cash750,
        Cash1500,
        Cash5000,
        Health,
        Repair,
        Artillery,
        AirStrike,
        Tomahawk,
        Barrels,
        Random
    };

    std::vector<Ref<CrateScript>> allCrates;
    Event<Ref<CrateScript>, const DamageData&> OnCrateDestroyed;

    /// Drops the entry's crate on to the spawn point.
    static void Spawn(const SpawnSetData& aSetData, Ref<SpawnTargetScript> aSpawnTargetScript, float aLag = 0,
                      int aTarget = 0);
    static void Register(Ref<CrateScript> aCrateScript) { Ensure().allCrates.push_back(aCrateScript); }
    static void DeRegister(Ref<CrateScript> aCrateScript) { std::erase(Ensure().allCrates, aCrateScript); }
    static void Destroyed(Ref<CrateScript> aCrateScript, const DamageData& aDamageData);
    static void Destroy() {}
    static void DestroyEnemies() {}

private:
    void OnManagerCreate() override;
    void DropOnCheatKeys();
};
REFLECT_ENUM(Crates::Types, Cash250, Cash500, Cash750, Cash1500, Cash5000, Health, Repair, Artillery, AirStrike,
             Tomahawk, Barrels, Random);

}  // namespace palisk
