/*
 * Loads the game's prefab templates and checks what other code takes for granted about them: named
 * children, and animation events that come in the right order and number. Children are looked up
 * on the templates themselves. For animation a clone is made, a listener added, a trigger set and
 * a few seconds run before the collected events are compared.
 */
#include <gmock/gmock.h>

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Text.h"
#include "harness/Harness.h"
#include "sniper/enemies/EnemyAnimationEventScript.h"
#include "sniper/weapons/SniperArmsScript.h"

namespace palisk {
namespace {

using testing::ElementsAre;

class FigureTemplates : public testing::Test {
protected:
    FigureTemplates() { Resources::MountTitle("sniper"); }
};

TEST_F(FigureTemplates, HaveTheChildrenThatTheGameLooksFor) {
    struct Case {
        std::string folder, ending;
        int count;
        std::string children;
    };
    const Case cases[] = {
        {"Weapons/Palisk", "_Prefab", 21, "Fire_Dummy"},
        {"Characters/PlayerArms", "Arms_Prefab", 10, "WeaponDummy"},
        {"Characters/Operators", "_Prefab", 10, "Fire_Dummy Targets HeadTarget BodyTarget"},
        {"Characters/Enemies/Soldiers", "_Prefab", 5, "Root Enemy BodyCollider HeadCollider"},
        {"Characters/Enemies/Soldiers", "Sniper_Prefab", 1, "CheyTac Fire_Dummy Shell_Dummy Signal_Dummy"},
        {"Characters/Enemies/Vehicles", "Tank_Prefab", 1,
         "EnemyTank EnemyTankTurret EnemyTankBarrel TankMainGun Fire_Dummy Smoke_Dummy"},
        {"Characters/Enemies/Vehicles", "Hind_Prefab", 1,
         "EnemyHind EnemyHind_RotorTop EnemyHind_RotorRear EnemyHindCannon Fire_Dummy Fire1_Dummy Fire4_Dummy"},
        {"Crates", "_Prefab", 5, "Body Parachute"},
    };
    for (const auto& [folder, ending, count, children] : cases) {
        std::vector<std::string> paths = Resources::List("Prefabs/" + folder);
        // The ending narrows the folder's list, so Soldiers can appear twice: five prefabs share
        // four children, and the one ending in Sniper_Prefab needs four more.
        std::erase_if(paths, [&](const std::string& path) { return !path.ends_with(ending); });
        // An exact count also catches a folder that yields nothing, where the loop below would
        // pass without checking.
        EXPECT_EQ(std::ssize(paths), count) << folder;
        for (const std::string& path : paths) {
            for (const std::string& child : Split(children, ' '))
                EXPECT_TRUE(Resources::LoadTemplate(path)->FindDeep(child)) << path << " " << child;
        }
    }
}

TEST_F(FigureTemplates, ArmsReportTheStartAndEndOfEachAct) {
    const Ref<SceneObject> arms = Resources::LoadTemplate("Prefabs/Characters/PlayerArms/ArmsAnimator_Prefab")->Clone();
    std::vector<std::string> events;
    arms->GetComponent<SniperArmsScript>()->OnEventFired.Add(arms.Get(), [&](SniperArmsScript::Events event) {
        // Idle events may come around an act and would break the exact match below.
        if (!Contains(ToString(event), "Idle")) events.push_back(ToString(event));
    });
    for (const std::string act : {"Ready", "Fire", "Reload", "Holster"}) {
        events.clear();
        arms->GetComponent<Animator>()->SetTrigger(act);
        test::RunSeconds(2);
        // The trigger's name doubles as the event's: Fire must give StartFire and then EndFire,
        // with nothing else.
        EXPECT_THAT(events, ElementsAre("Start" + act, "End" + act));
    }
}

TEST_F(FigureTemplates, SoldiersFireOnceAPlayAndNeverOnceDead) {
    for (const std::string kind : {"Gunner", "RPG", "Sniper", "Juggernaut", "Suicide"}) {
        const Ref<SceneObject> soldier =
            Resources::LoadTemplate("Prefabs/Characters/Enemies/Soldiers/Enemy" + kind + "_Prefab")->Clone();
        const Ref<Animator> animator = soldier->GetComponent<Animator>();
        int shots = 0;
        soldier->GetComponent<EnemyAnimationEventScript>()->OnEventFired.Add(
            soldier.Get(), [&](EnemyAnimationEventScript::Events event) {
                shots += event == EnemyAnimationEventScript::Events::Fire;
            });
        animator->SetTrigger("Fire");
        test::RunSeconds(3);
        // A normalized time above 1 with the tag still on means that the clip has run past its end
        // without leaving the state, so a second shot on a loop would show in the count.
        EXPECT_TRUE(animator->HasTag("Fire") && animator->NormalizedTime() > 1) << kind;
        animator->SetTrigger("Fire");
        animator->SetTrigger("Die2");
        test::RunSeconds(3);
        EXPECT_EQ(shots, 1) << kind;
        // The listener refers to the local count, so the soldier goes before that leaves scope.
        soldier->DestroyNow();
    }
}

}  // namespace
}  // namespace palisk
