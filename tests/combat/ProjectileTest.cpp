/*
 * Fires real projectiles on the shared range and checks what they hit, what they leave behind and
 * that they return to their pools. Each test opens the range, places dummies, fires, and then runs
 * frames until the outcome can be read from the dummies' hits, from the scene and from
 * Leftovers(). Shots are held by references that turn false once the shot is gone, so values
 * needed later are copied before time runs. Distances between dummies, shots and colliders are
 * chosen to decide what can be struck.
 */
#include "combat/FiringRange.h"
#include "combat/damage/Damage.h"
#include "engine/core/Log.h"
#include "framework/game/Game.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

class ProjectileTest : public testing::Test {
protected:
    void SetUp() override { OpenFiringRange(); }
};

bool Shows(std::string_view name) { return bool(SceneObject::FindInScene(name)); }

// One row of the table: the projectile record to fire and the object that must be in the scene
// after the hit. The default target stands ahead of the shot; a row that names its own is for a
// kind that does not fly straight there.
struct Kind {
    const char* record;
    const char* mark;
    Vec3 target = {0, 4, 15};
    Vec3 direction = kForward;
};

// Runs the kinds one after another on the same range, so each round must end with nothing in
// flight and no dummy standing, or the next would start with leftovers.
void ExpectEachToHitMarkAndGoBack(std::initializer_list<Kind> kinds) {
    for (const auto& [record, mark, target, direction] : kinds) {
        SCOPED_TRACE(record);
        const auto dummy = Dummy::Place(target, {30, 8, 1});
        // A target straight above the start, at z 0, marks a thrown kind. Its box is made 30 deep
        // instead of 1, reaching from z -15 to 15, so that a shot that drifts forward still comes
        // under it.
        const bool thrown = target.z == 0;
        if (thrown) dummy->GetComponent<BoxCollider>()->SetSize({30, 8, 30});
        const auto shot = Fire(record, {0, 1.5f, 0}, direction);
        ASSERT_TRUE(shot);
        // Both values are read now because the shot may already be back in its pool when the dummy
        // has been hit.
        const bool pulses = shot->data.prefab == "EnergyBall";
        const float damage = shot->data.damage;

        ASSERT_TRUE(RunUntil([&] { return !dummy->hits.empty(); }, 5));
        // For a pulsing kind the damage of the first hit is not compared with the record's; that
        // it hits at all is enough.
        if (!pulses) {
            EXPECT_EQ(dummy->hits[0].damage, damage);
        }
        // This has to come before the wait below, which lasts until the effects are gone.
        EXPECT_TRUE(Shows(mark));
        EXPECT_TRUE(RunUntil([] { return Leftovers().empty(); }, 20)) << Leftovers();
        EXPECT_TRUE(Projectiles::Instance()->AllProjectiles.empty());
        // Removed at once, since the next kind's target may stand in the same place.
        dummy->Object()->DestroyNow();
    }
}

TEST_F(ProjectileTest, EveryKindHitsDamagesLeavesItsMarkAndGoesBackToItsPool) {
    ExpectEachToHitMarkAndGoBack({
        {"Bullet", "FleshImpact_Prefab"},
        {"BulletStreak", "FleshImpact_Prefab"},
        {"RoofTurretFlakShell", "FlakShell_Prefab"},
        {"Rocket", "Scorch_Prefab"},
        {"RoofTurretRocket", "Scorch_Prefab"},
        {"PlayerGrenade", "Scorch_Prefab"},
        {"FuelAirRPG", "FuelAirExplosion_Prefab"},
        {"Missile", "Scorch_Prefab"},
        {"Striker", "Scorch_Prefab"},
        {"CargoRocket", "Scorch_Prefab"},
        {"RoofTurretStickyMine", "GroundExplosion_Prefab"},
        {"EnergyBall", "EnergyBall_Prefab"},
        {"Grenade", "GroundExplosion_Prefab"},
        {"Mortar", "ShellExplosion_Prefab"},
        {"Mine", "GroundExplosion_Prefab", {0, 8, 0}, kUp},
        {"Caltrop", "AirExplosion_Prefab", {0, 8, 0}, kUp},
        {"Barrel", "GroundExplosion_Prefab", {0, 8, 0}},
        {"EnemyBullet", "FleshImpact_Prefab"},
        {"EnemyRocket", "GroundExplosion_Prefab"},
    });
}

// A plain TEST, because the fixture would open the range with the default title and these records
// are fired from the "kart" one.
TEST(KartProjectiles, TheHomingKindsHitDamageLeaveTheirMarkAndGoBackToTheirPools) {
    OpenFiringRange("kart");
    ExpectEachToHitMarkAndGoBack({{"HomingMissile", "Scorch_Prefab"}, {"HomingBomb", "Scorch_Prefab"}});
}

TEST_F(ProjectileTest, AnEnemysShotPassesThroughPlainScenery) {
    // Both stand on the line of fire, the cover at half the distance. Only their layers differ, 0
    // against 9, so the layer decides which one is struck.
    const auto cover = Dummy::Place({0, 1, 10}, kOne, 0), victim = Dummy::Place({0, 1, 20}, kOne, 9);
    Fire("EnemyBullet", kUp);
    RunSeconds(0.5f);
    EXPECT_EQ(cover->hits.size(), 0u);
    EXPECT_EQ(victim->hits.size(), 1u);
}

// Names that cannot be found are gathered in one string, so a failure lists all of them at once
// instead of stopping at the first.
TEST_F(ProjectileTest, EveryRecordFindsAllThatItNamesAndEndsByItself) {
    std::string missing;
    const Tracked listener;
    Log::OnMissing.Add(&listener, [&](auto, std::string_view name) { missing += fmt::format("{} ", name); });
    for (const ProjectileData& record : Projectiles::Ensure().data->projectiles) {
        // The slant is 1 down for 3 ahead: from height 6, a straight flight is down to height 0
        // after 18 ahead.
        EXPECT_TRUE(Fire(record.name, {0, 6, 0}, Normalized(Vec3(0, -1, 3)))) << record.name;
        RunFrames(2);
    }
    EXPECT_TRUE(RunUntil([] { return Leftovers().empty(); }, 60)) << Leftovers();
    EXPECT_EQ(missing, "");
}

TEST_F(ProjectileTest, ABadShotIsLoggedAndYieldsNothing) {
    const ProjectileData good = Projectiles::GetData("Rocket", kUp, kForward, {});
    // Each entry spoils a fresh copy of a good shot in one way: an unknown record, two script
    // names that are refused, an unknown prefab, and a direction that is not a number.
    const std::function<void(ProjectileData&)> faults[] = {
        [](auto& shot) { shot = Projectiles::GetData("Unheard", kUp, kForward, {}); },
        [](auto& shot) { shot.script = "Unheard"; },
        [](auto& shot) { shot.script = "Decal"; },
        [](auto& shot) { shot.script = "Rocket", shot.prefab = "Unheard"; },
        [](auto& shot) { shot.direction.x = std::nanf(""); },
    };
    for (const auto& spoil : faults) {
        ProjectileData shot = good;
        spoil(shot);
        EXPECT_FALSE(Projectiles::Create(shot));
    }
    // One log entry for each of the five faults. The check after it shows that a refused shot
    // leaves no pooled object out.
    EXPECT_EQ(CountLogged("[Projectiles] Create()"), 5);
    EXPECT_EQ(Leftovers(), "");

    ProjectileData bare = good;
    // Unlike the script and the prefab, these four names are not needed to create a shot: it is
    // made, flies and ends without them.
    bare.trail = bare.explosion = bare.decal = bare.impact = "Unheard";
    const auto shot = Projectiles::Create(bare);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(RunUntil([&] { return !shot; }, 2));
}

TEST_F(ProjectileTest, AHitSparesTheSenderAndTheExcludedAndTellsTheShooterTheOutcome) {
    // The shooter stands on the line of fire, its box from z 16.5 to 17.5, so the rocket has to
    // pass through it to reach the victim. The ally and the bystander stand 2 to either side, near
    // enough for the blast but off the line.
    const auto shooter = Dummy::Place({0, 1, 17}), victim = Dummy::Place({0, 1, 20});
    const auto ally = Dummy::Place({2, 1, 20}), bystander = Dummy::Place({-2, 1, 20});
    const auto shot = Fire("Rocket", kUp, kForward, shooter->Object());
    // The exclusion and the damage are changed on the live shot before any frame has run, so they
    // are in force when it hits.
    shot->exclude.push_back(ally->Object());
    shot->data.damage = 77;
    std::string reports;
    shot->OnProjectileHit.Add(victim.Get(), [&](const HitData& hit, const DamageData& outcome) {
        reports += fmt::format("{} {} {} ", ToString(hit.materialType), ToString(outcome.result), outcome.destroyed);
    });
    shot->OnProjectileDestroyed.Add(victim.Get(), [&](auto) { reports += "gone"; });

    // A second of paused time must leave the shot exactly where it was fired from.
    Game::state.paused = true;
    RunSeconds(1);
    EXPECT_EQ(shot->Object()->Position(), kUp);
    Game::state.paused = false;
    RunSeconds(1);
    // The exact text also fixes the order and the count: one hit report, then one end. Flesh and
    // Kill are the dummy's own answers, handed on to the listener.
    EXPECT_EQ(reports, "Flesh Kill true gone");
    EXPECT_TRUE(shooter->hits.empty() && ally->hits.empty());
    ASSERT_EQ(victim->hits.size(), 1u);
    EXPECT_EQ(victim->hits[0].damage, 77);
    ASSERT_EQ(bystander->hits.size(), 1u);
    // The bystander is hurt by the blast alone, and the record still names the shooter as its
    // sender.
    EXPECT_EQ(bystander->hits[0].type, DamageKind::AreaDamage);
    EXPECT_EQ(bystander->hits[0].sender, shooter->Object());
}

TEST_F(ProjectileTest, ABulletOnAChildNamedHeadHurtsTheCharacterAndShowsTheHeadImpact) {
    const auto soldier = Dummy::Place({0, 1, 20});
    const auto head = SceneObject::Create("HeadCollider", soldier->Object());
    // The head's centre is at height 2 with radius 0.2, and the body's box ends at 1.5. A bullet
    // at height 2 therefore passes over the body and can strike only the head, yet the damage
    // reaches the dummy on the parent.
    head->SetLocalPosition(kUp);
    head->AddComponent<SphereCollider>()->SetRadius(0.2f);
    Fire("Bullet", {0, 2, 0});
    RunFrames(2);
    ASSERT_EQ(soldier->hits.size(), 1u);
    EXPECT_EQ(soldier->hits[0].target, head);
    EXPECT_TRUE(Shows("HeadImpact_Prefab"));
}

TEST_F(ProjectileTest, AStuckShotRidesItsCarrierAndGoesOffWhenThatIsDestroyedNotWhenHidden) {
    for (const char* record : {"RoofTurretStickyMine", "CargoRocket"}) {
        SCOPED_TRACE(record);
        const auto carrier = Dummy::Place({0, 1, 10})->Object();
        const auto shot = Fire(record, kUp);
        RunFrames(15);
        carrier->Translate(kUp * 5.0f);
        RunFrames(1);
        // The carrier's box is 1 deep around z 10, so the shot sticks to its front at 9.5. It was
        // fired at height 1, and lifting the carrier by 5 takes it to 6.
        EXPECT_TRUE(Near(shot->Object()->Position(), {0, 6, 9.5f}, 0.01f));
        carrier->SetActive(false);
        RunFrames(2);
        // Hiding the carrier must not set the shot off: it is still listed as the one projectile
        // in flight.
        EXPECT_EQ(Projectiles::Instance()->AllProjectiles.size(), 1u);

        carrier->Destroy();
        RunFrames(2);
        // Both records end in this explosion when the carrier goes, the CargoRocket too, whose
        // mark after a normal hit is a different one.
        EXPECT_TRUE(Shows("GroundExplosion_Prefab"));
        EXPECT_TRUE(Projectiles::Instance()->AllProjectiles.empty());
        EXPECT_TRUE(RunUntil([] { return Leftovers().empty(); })) << Leftovers();
    }
}

TEST_F(ProjectileTest, AMortarLandsOnItsEndPositionInAnyDirectionAndFromAnywhere) {
    // Away from the origin, a heading taken from the end point as if it were a direction points anywhere.
    const struct {
        Vec3 start, goal;
    } cases[] = {{{0, 0.6f, 0}, {0, 0, 30}},
                 {{0, 0.6f, 0}, {-25, 0, -10}},
                 {{0, 0.6f, 0}, {15, 0, -40}},
                 {{300, 0.6f, -300}, {300, 0, -270}}};
    const auto pad = SceneObject::Create("FarPad");  // the range's ground ends 200 m out
    // The pad's top is at -0.02, just under height 0. It spans x 280 to 320 and z -315 to -255, so
    // both the start and the goal of the last case are over it.
    pad->SetPosition({300, -0.52f, -285});
    pad->AddComponent<BoxCollider>()->SetSize({40, 1, 60});
    for (const auto& [start, goal] : cases) {
        SCOPED_TRACE(ToString(start) + " to " + ToString(goal));
        // The aim is made by hand, not by a ray, and Create() is given kForward in each case. The
        // way to the goal can thus come only from the aim's position.
        HitData aim = HitData::At(goal);
        aim.result = true;
        const auto shot = Projectiles::Create("Mortar", start, kForward, aim, nullptr, nullptr);
        Vec3 landed;
        shot->OnProjectileHit.Add(shot.Get(), [&](const HitData& hit, auto&) { landed = hit.position; });
        RunFrames(1);
        // On its 45-degree arc it noses up by that much and no more, towards the goal.
        EXPECT_LT(Angle(shot->Object()->Forward(), goal - start), 50);
        // The landing point was copied by the listener above, so it can be read after the shot is
        // gone.
        RunUntil([&] { return !shot; });
        EXPECT_TRUE(Near(landed, goal, 1));
    }
}

}  // namespace
}  // namespace palisk::test
