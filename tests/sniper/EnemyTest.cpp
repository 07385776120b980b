/*
 * Puts enemies into a running battle and checks how they take hits, follow routes, queue, cheer,
 * die and steer. The tests start with Begin, because Hang and Send need a loaded scene, and write
 * health, state or target straight into the enemy where they need them. Damage::Object acts at
 * once, so its result is read without running a frame, while bodies, queues and headings are read
 * after simulated seconds.
 */
#include "combat/damage/Damage.h"
#include "engine/animation/Animator.h"
#include "sniper/Battlefield.h"
#include "sniper/enemies/EnemyFollowPathScript.h"
#include "sniper/enemies/EnemyVehicleScript.h"

namespace palisk::test {

namespace {
using Enemy = Battlefield;
using enum Enemies::Types;
}  // namespace

// The health left stops at zero: 25 less 60 gives 0. Damage is not always the number passed in: a
// shot of 1 to a gunner's head takes 100 (250 to 150), yet the juggernaut's head loses just the 40
// it is dealt. Nor is a fatal hit on HeadCollider always a HeadShot: area damage of 60 on a gunner
// gives Kill.
TEST_F(Enemy, TakesHitsByItsKindsRules) {
    using enum DamageResult;
    constexpr auto kShot = DamageKind::Projectile, kArea = DamageKind::AreaDamage;
    const struct {
        Enemies::Types kind;
        float health;
        const char* part;
        DamageKind by;
        float damage, left;
        DamageResult result;
        bool bodyStays;
    } cases[] = {
        {Gunner, 250, "HeadCollider", kShot, 1, 150, None, true},
        {Gunner, 100, "HeadCollider", kShot, 1, 0, HeadShot, true},
        {Gunner, 25, "HeadCollider", kArea, 60, 0, Kill, false},
        {Gunner, 40, "HeadCollider", DamageKind::Explosive, 1, 0, HeadShot, false},
        {RPG, 20, "HeadCollider", kArea, 10, 0, HeadShot, true},
        {Juggernaut, 100, "HeadCollider", kShot, 40, 60, None, true},
        {Suicide, 500, "BodyCollider", kShot, 1, 0, Kill, false},
        {Suicide, 150, "HeadCollider", kShot, 1, 50, None, true},
        {Tank, 10, "Hull", kShot, 10, 0, Kill, false},
    };
    Begin();
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        const Ref<EnemyScript> enemy = Hang(each.kind, 60);
        const Ref<SceneObject> body = enemy->Object();
        const auto record = enemy->data;
        record->health = each.health;
        EXPECT_EQ(Damage::Object({}, body->FindDeep(each.part), each.damage, each.by).result, each.result);
        EXPECT_EQ(record->health, each.left);
        RunSeconds(1.5f);  // also through the flinch of one who has no path
        EXPECT_EQ(bool(body), each.bodyStays);
        // The handle turns false when the object goes, so a body that stayed is cleared here,
        // before the next Hang uses the same spot.
        Enemies::DestroyEnemies();
        RunSeconds(4);
        EXPECT_FALSE(body);
    }
}

TEST_F(Enemy, OfEveryKindReachesAndHurtsWhatItIsSentAgainst) {
    const struct {
        Enemies::Types kind;
        const char* route;
        int target;
    } cases[] = {{Gunner, "Lane1", 0},  {Gunner, "Lane2", 4},     {RPG, "Lane3", 0},  {Sniper, "Perch1", 2},
                 {Suicide, "Rush3", 0}, {Juggernaut, "Lane4", 0}, {Tank, "Road1", 0}, {Hind, "Air1", 0}};
    Begin(4);  // against fewer they aim wide
    for (const auto& [kind, route, target] : cases) {
        // Target 0 stands for the mission's own target; another number is the post whose health
        // must fall.
        const auto health = [&, post = target] { return post ? Post(post)->data->health : mission->TargetHealth(); };
        const float before = health();
        mission->waveData.enemiesLeft = 9;
        Send(kind, route, target);
        EXPECT_TRUE(RunUntil([&] { return health() < before; }, 90)) << ToString(kind);
        Enemies::DestroyEnemies();
        RunSeconds(4);
    }
}

TEST_F(Enemy, MovesUpInItsQueueEvenOutOfAFlinchButNotOnceItCheers) {
    Begin();
    // One soldier dies below, and a count of nine keeps that from being the wave's last kill.
    mission->waveData.enemiesLeft = 9;
    Enemies::List queue;
    for (int i = 0; i < 4; ++i) {
        queue.push_back(Send(Gunner, "Rush1"));
        RunSeconds(1);
    }
    const auto holds = [&](int i) { return queue[i]->followPathScript->state == EnemyFollowPathScript::States::Hold; };
    ASSERT_TRUE(RunUntil([&] { return holds(3); }, 60));
    const Vec3 front = queue[0]->Object()->Position();

    // The second in line is hit before the first dies, so the place ahead falls free while he is
    // still flinching.
    Damage::Object({}, queue[1]->Object(), 1, DamageKind::Projectile);
    Damage::Object({}, queue[0]->Object(), 500, DamageKind::Projectile);
    RunSeconds(2);
    EXPECT_TRUE(holds(1));
    EXPECT_TRUE(Near(queue[1]->Object()->Position(), front, 0.3f));

    Challenges::CheatEndGameOver();
    Damage::Object({}, queue[2]->Object(), 1, DamageKind::Projectile);
    RunSeconds(2);
    for (const int i : {1, 2, 3}) EXPECT_GE(queue[i]->state, EnemyStates::Cheer) << i;
}

TEST_F(Enemy, ThatIsDyingAsTheMissionEndsDoesNotCheerButFalls) {
    Begin();
    for (int round = 0; round < 6; ++round) {  // a soldier told to cheer only sometimes starts a cheer
        const Ref<EnemyScript> gunner = Hang(Gunner);
        const Ref<Animator> figure = gunner->animator;
        gunner->SetState(EnemyStates::Idle);  // standing at its spot
        const Tracked ending;
        // The handler runs inside the Damage call, so the order to cheer arrives in the middle of
        // the gunner's death.
        Enemies::Ensure().OnEnemyKilled.Add(&ending,
                                            [](auto, const DamageData&) { Enemies::SetState(EnemyStates::Cheer); });
        Damage::Object({}, gunner->Object(), 500, DamageKind::Projectile);
        EXPECT_EQ(gunner->state, EnemyStates::Die);
        // No frame has run since the hit, so the animator has not yet consumed the trigger that
        // starts the fall.
        EXPECT_TRUE(std::ranges::any_of(figure->Triggers(), [&](const std::string& name) {
            return name.starts_with("Die") && figure->GetBool(name);
        })) << "its fall is still to come";
        RunSeconds(1);
    }
}

TEST_F(Enemy, AHelicopterWithoutATargetHoldsItsCourse) {
    Begin();
    const auto hind = Hang(Hind, 60).As<EnemyVehicleScript>();
    RunFrames(2);
    hind->targetReference = nullptr;
    const Quat heading = hind->main->Rotation();
    RunSeconds(1);
    // The comparison is exact, so even a slight turn fails.
    EXPECT_TRUE(hind->main->Rotation() == heading);
}

}  // namespace palisk::test
