/*
 * Boots the sniper game on Mission1 with its waves off, then lets a test place enemies and fire
 * from a phone. Load or Begin comes first, as the other calls act on the loaded scene. Tap and
 * Shoot use the first phone, so they need a phoneCount of at least 1.
 */
#include "sniper/Battlefield.h"

#include "camera_audio/cameras/modes/CameraSniperData.h"
#include "sniper/waves/Spawners.h"

namespace palisk::test {

void Battlefield::Load(int phoneCount, const Configure& configure) {
    BootGame("sniper", [&](GameHelpersData& switches) {
        QuickStartOf("Mission1")(switches);
        switches.airConsoleEnabled = phoneCount > 0;
        switches.skipCinematicIn = switches.skipPrepare = switches.noWaves = true;
        // Runs last, so a test can override any switch set above, noWaves included.
        if (configure) configure(switches);
    });
    for (int i = 0; i < phoneCount; ++i) phones.emplace_back(fmt::format("Player{}", i + 1)).Join();
    ASSERT_TRUE(RunUntilSceneReady());
    mission = Challenges::GetCurrentDataAs<PaliskChallengeBattleData>();
}

void Battlefield::Begin(int phoneCount) {
    Load(phoneCount);
    Post()->cameraSniperData->handheld = false;
    ASSERT_TRUE(RunUntil([this] { return Post()->allowInput; }));
    RunFrames(2);
}

Ref<EnemyScript> Battlefield::Send(Enemies::Types kind, std::string_view route, int target) {
    SpawnSetData entry{.enemyType = kind};
    Enemies::Spawn(entry, SceneObject::FindInScene(route)->GetOrAddComponent<SpawnTargetScript>(), 0, target);
    return Enemies::Ensure().allEnemies.back();
}

// Send finds its route by name, so the hook is named to match and stands in for a spawn point of
// the scene.
Ref<EnemyScript> Battlefield::Hang(Enemies::Types kind, float distance) {
    const Ref<SceneObject> eye = Post()->Object(), spot = SceneObject::Create("Hook");
    spot->SetPosition(eye->Position() + eye->Forward() * distance + kDown);
    const Ref<EnemyScript> enemy = Send(kind, "Hook");
    // Gone before returning, so that the next Hang's lookup of "Hook" cannot find this one at its
    // old distance.
    spot->DestroyNow();
    return enemy;
}

void Battlefield::Tap(std::string_view button, float seconds) {
    phones[0].Tap(button);
    RunSeconds(seconds);
}

void Battlefield::Shoot() {
    // The weapon is read afresh at each check, so one swapped during the wait is followed.
    RunUntil([this] {
        return Post()->currentWeapon->rof == 0 && Post()->currentWeapon->state == PaliskWeaponData::States::Idle;
    });
    Tap("fire", 0.6f);
}

}  // namespace palisk::test
