/*
 * Creates crates from spawn entries and passes word of broken ones to whoever listens to
 * OnCrateDestroyed. Spawn picks a model by kind and leaves the fall to CrateScript, which enters
 * itself in the list here. The cheat keys go through the same Spawn.
 */
#include "sniper/crates/Crates.h"

#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "framework/debug/Cheats.h"
#include "framework/resources/Loader.h"
#include "sniper/Gunplay.h"
#include "sniper/crates/CrateScript.h"
#include "sniper/waves/Spawners.h"

namespace palisk {

REGISTER_MANAGER(Crates);

namespace {

// Several kinds share a model: the three weapons look alike, and the cash kinds and Random fall to
// the default. What tells them apart is the type kept in CrateData.
const char* TemplateOf(Crates::Types kind) {
    using enum Crates::Types;
    switch (kind) {
        case Health: return "CrateHealth_Prefab";
        case Repair: return "CrateRepair_Prefab";
        case Artillery:
        case AirStrike:
        case Tomahawk: return "CrateSpecialWeapon_Prefab";
        case Barrels: return "BarrelsExplosive_Prefab";
        default: return "CrateCash_Prefab";
    }
}

}  // namespace

void Crates::OnManagerCreate() { Cheats::OnKeys.Add(this, &Crates::DropOnCheatKeys); }

// The lag and the target are ignored. The spawn point must not be null, as its position becomes
// the landing place.
void Crates::Spawn(const SpawnSetData& aSetData, Ref<SpawnTargetScript> aSpawnTargetScript, float, int) {
    const Ref<SceneObject> crate =
        Loader::LoadTemplate(fmt::format("{}/{}", PlatformFolder("Crates"), TemplateOf(aSetData.crateType)));
    if (!crate) return Debug::LogError("[Crates] Spawn(). No such crate. Crate was {}.", ToString(aSetData.crateType));
    crate->SetParent(Ensure().Object());
    crate->AddComponent<CrateScript>()->Initialize(CrateData(aSetData.crateType),
                                                   aSpawnTargetScript->Object()->Position());
}

void Crates::Destroyed(Ref<CrateScript> aCrateScript, const DamageData& aDamageData) {
    Ensure().OnCrateDestroyed(aCrateScript, aDamageData);
}

void Crates::DropOnCheatKeys() {
    constexpr const char* kLists[] = {"CrateSpawnData/Artillery", "CrateSpawnData/AirStrike",
                                      "CrateSpawnData/Tomahawk"};
    for (int i = 0; i < std::ssize(kLists); ++i) {
        // Key, list and spot go by the same index: Keypad5 is i = 1, which drops the AirStrike
        // list's first entry at Crate_Dummy002. This relies on the keypad's key codes following
        // one another.
        if (!Input::GetKeyUp(Key::Keypad4 + i)) continue;
        const Ref<SceneObject> spot = SceneObject::FindInScene(fmt::format("Crate_Dummy{:03}", i + 1));
        const auto list = Resources::Load<TimelineSpawnData>(kLists[i]);
        if (spot && list) Spawn(list->spawnSets.at(0), spot->GetOrAddComponent<SpawnTargetScript>());
    }
}

}  // namespace palisk
