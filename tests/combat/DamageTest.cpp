/*
 * Breaks scenery on a prepared firing range with direct hits, area damage, blasts and collisions,
 * and checks the health, credit, debris and clean-up that follow. The fixture opens the range and
 * then scans the objects under one parent for known destructibles, so lookups by name find ready
 * scripts. A direct hit reports its outcome at once, while chain reactions, debris and delayed
 * deaths need frames to run before they are checked.
 */
#include "combat/damage/Damage.h"

#include "combat/FiringRange.h"
#include "combat/damage/Blast.h"
#include "combat/dynamics/DestructibleScript.h"
#include "combat/effects/Decals.h"
#include "combat/effects/Fragments.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

class DamageTest : public testing::Test {
protected:
    void SetUp() override {
        OpenFiringRange();
        Dynamics::ProcessChildren(SceneObject::FindInScene("Destructibles"));
    }

    static Ref<DestructibleScript> Scenery(std::string_view name) {
        return SceneObject::FindInScene(name)->GetComponent<DestructibleScript>();
    }
    static DamageData Hurt(Ref<Component> victim, float amount, DamageKind kind = DamageKind::Projectile) {
        return Damage::Object(nullptr, victim->Object(), amount, kind);
    }
    /// Drives a heavy box into the scenery.
    static void Ram(Ref<Component> scenery, int layer) {
        // Starts 2 units short of the scenery and drives +z at 10 a second; the layer decides
        // whether it counts as a vehicle.
        const auto car = Dummy::Place(scenery->Object()->Position() + Vec3(0, 0.6f, -2), kOne, layer)->Object();
        const auto body = car->AddComponent<RigidBody>();
        body->SetMass(3000);
        body->SetVelocity(kForward * 10.0f);
        RunFrames(30);
        // Removed at once so that a second ram does not start with the first box still in the way.
        car->DestroyNow();
    }
};

TEST_F(DamageTest, AnAreaDealsItsShareOnceToWhatItReaches) {
    // An empty amount means no hit; 0 means one hit that does no damage, as for a target at the
    // very centre by default.
    const struct {
        const char* fields;
        float distance;
        std::optional<float> amount;
    } cases[] = {
        {"{}", 2.5f, 25},
        {"{}", 0, 0},
        {"{}", 8, 100},
        {"{}", 11, {}},
        {R"({"relativeDamage": false})", 0, 100},
        {R"({"minDistance": 0})", 0, 0},
        {R"({"lifeTime": 0})", 2.5f, 25},
        {R"({"animate": false})", 9.9f, 100},
        {R"({"delay": 5})", 1, {}},
    };
    Vec3 center(0, 100, 0);
    for (const auto& [fields, distance, amount] : cases) {
        SCOPED_TRACE(fmt::format("{} at {}", fields, distance));
        // Moves on by 50 each round, so the dummies of earlier rounds are out of reach.
        center.x += 50;
        const auto dummy = Dummy::Place(center + kForward * distance, Vec3(0.1f));
        AreaDamageData area;
        FromJson(ParseJson(fields), area);
        area.damage = 100;
        area.position = center;
        area.Initialize();
        Damage::Area(area);
        RunSeconds(0.5f);
        ASSERT_EQ(dummy->hits.size(), amount ? 1u : 0u);
        if (amount) {
            EXPECT_NEAR(dummy->hits[0].damage, *amount, *amount * 0.06f);
        }
    }
}

TEST_F(DamageTest, ABlastFreesAndPushesEachMovingBodyOnce) {
    const auto place = [](float x) {
        const auto body = Dummy::Place({x, 100, 0})->Object()->AddComponent<RigidBody>();
        // Without gravity the blast is the one source of speed, so the 2.5 checked below is its
        // push alone.
        body->useGravity = false;
        return body;
    };
    const auto frozen = place(2.5f), kinematic = place(-2.5f);
    frozen->SetConstraints(Freeze::All);
    kinematic->SetKinematic(true);
    BlastData blast;
    blast.position = {0, 100, 0};
    Blast::Create(blast);
    RunSeconds(0.5f);
    EXPECT_NEAR(Length(frozen->Velocity()), 2.5f, 0.01f);
    EXPECT_GT(frozen->Velocity().y, 0);
    EXPECT_EQ(kinematic->Velocity(), kZero);
    EXPECT_TRUE(Blast::allBlastScripts.empty());
}

TEST_F(DamageTest, TheScanNamesWhatItKnowsAndListsTheRestOnce) {
    EXPECT_EQ(Dynamics::Instance()->AllDynamics.size(), 5u);
    EXPECT_EQ(Scenery("WoodenCrate")->Object()->Layer(), 9);
    EXPECT_EQ(CountLogged("Fence 7, Piano"), 1);
    // A name that has been listed is not listed again.
    EXPECT_EQ(CountLogged("Piano, Piano"), 0);

    const Ref<SceneObject> plain = SceneObject::FindInScene("Fence 7");
    DynamicData record;
    record.health = 0;
    record.script = "Unheard";
    EXPECT_FALSE(Dynamics::Create(plain, record));
    record.script = "DynamicScript";
    const auto base = Dynamics::Create(plain, record);
    ASSERT_TRUE(base);
    // Health 0 must give a share of 0, not the result of dividing by zero.
    EXPECT_EQ(base->data.healthPercentage, 0);
    // Refused because the object already carries a script.
    EXPECT_FALSE(Dynamics::Create(plain, record));
}

TEST_F(DamageTest, TargetQueriesSkipWhatIsHiddenBehindOrOutOfRange) {
    const auto crate = Scenery("WoodenCrate"), block = Scenery("ConcreteBlock");
    const Ref<SceneObject> turret = SceneObject::Create("Turret");
    turret->SetPosition({-30, 0, 19.5f});
    EXPECT_EQ(Dynamics::GetClosestTarget(turret->Position()).Get(), crate.Get());
    EXPECT_EQ(Dynamics::GetClosestTargetAutoGuns(turret->Position(), turret).Get(), block.Get());
    EXPECT_TRUE(Near(block->data.boundsCenter, {-30, 0.5f, 40}));
    crate->Deactivate();
    // The block's centre is 20.5 ahead of the turret in z, just beyond 20 and within 21, and the
    // deactivated crate no longer counts.
    EXPECT_FALSE(Dynamics::GetTargetInRange(20, turret->Position()));
    EXPECT_EQ(Dynamics::GetClosestTargetInRange(21, turret->Position()).Get(), block.Get());
}

TEST_F(DamageTest, SceneryBreaksIntoDebrisThatClearsAwayAndCanRespawn) {
    const auto crate = Scenery("WoodenCrate");
    ASSERT_EQ(Decals::Create("BulletHole", HitData::At({-30, 1, 20}))->Parent(), crate->Object());
    // The hits of 4 and 6 use up a health of 10; a third one finds the crate destroyed and reports
    // no new destruction.
    EXPECT_FALSE(Hurt(crate, 4).destroyed);
    EXPECT_FLOAT_EQ(crate->data.healthPercentage, 0.6f);
    EXPECT_TRUE(Hurt(crate, 6).destroyed);
    EXPECT_FALSE(Hurt(crate, 6).destroyed);
    EXPECT_FALSE(crate->Object()->IsActive());

    const auto pieces = SceneObject::FindComponentsInScene<DebrisScript>();
    EXPECT_GT(pieces.size(), 5u);
    for (const auto& piece : pieces) EXPECT_GT(piece->GetComponent<RigidBody>()->Velocity().y, 0);
    RunSeconds(3.1f);
    EXPECT_EQ(Leftovers(), "");

    crate->Respawn();
    // Had Respawn left the destroyed state in place, this would report false like the third hit
    // above.
    EXPECT_TRUE(Hurt(crate, 10).destroyed);
}

TEST_F(DamageTest, AnExplosionSetsOffItsNeighbourALittleLaterInTheShootersName) {
    const auto drum = Scenery("FuelDrum");
    const Ref<SceneObject> shooter = SceneObject::Create("Shooter");
    Damage::Object(shooter, drum->Object(), 99, DamageKind::Projectile);
    // The first drum no longer turns up in the search, so the same name now finds its neighbour.
    const auto neighbour = Scenery("FuelDrum");
    Ref<SceneObject> credited;
    neighbour->OnDie.Add(neighbour.Get(), [&](DamageData& cause) { credited = cause.sender; });
    ASSERT_TRUE(RunUntil([&] { return neighbour->taggedForDestruction; }, 1));
    // Tagged first and destroyed within the next 0.4 s, with the first shooter as sender rather
    // than the drum.
    EXPECT_FALSE(neighbour->destroyed);
    RunSeconds(0.4f);
    EXPECT_EQ(credited, shooter);
    EXPECT_TRUE(RunUntil([] { return Leftovers().empty(); })) << Leftovers();

    const auto block = Scenery("ConcreteBlock");
    EXPECT_FALSE(Hurt(block, 999).destroyed) << "only area damage counts for it";
}

TEST_F(DamageTest, OnlyVehiclesBreakSceneryAndItDiesOnce) {
    const auto crate = Scenery("WoodenCrate");
    crate->data.onCollision.emplace_back(CollisionEffects::Die);
    int deaths = 0;
    crate->OnDie.Add(crate.Get(), [&](DamageData&) { ++deaths; });
    Ram(crate, 0);
    EXPECT_EQ(deaths, 0);
    Ram(crate, 12);
    EXPECT_EQ(deaths, 1);

    const auto prop = Scenery("LooseProp");
    prop->data.onCollision.emplace_back(CollisionEffects::DelayedDie);
    Ram(prop, 12);
    // The prop itself becomes the debris, once, and is gone after its delay.
    EXPECT_EQ(prop->Object()->GetComponents<DebrisScript>().size(), 1u);
    RunSeconds(3);
    EXPECT_FALSE(prop);
    // Five less the prop: the broken crate stays on the list.
    EXPECT_EQ(Dynamics::Instance()->AllDynamics.size(), 4u);
}

}  // namespace
}  // namespace palisk::test
