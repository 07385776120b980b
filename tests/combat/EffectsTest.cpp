/*
 * Creates explosions, decals, debris, trails, lights and flares on the firing range and checks
 * them while they run and after they end. Some of these objects come from pools, so tests repeat a
 * use and compare, since a changed speed, size or material value would carry over to the next
 * user. Clean-up is judged by Leftovers, which names the objects still lying about and has to
 * become empty within 15 seconds. Missing names, a dead carrier and a pause are fed in as well.
 */
#include "combat/FiringRange.h"
#include "combat/effects/Debris.h"
#include "combat/effects/Decals.h"
#include "combat/effects/Explosions.h"
#include "combat/effects/FireTrail.h"
#include "combat/effects/Fragments.h"
#include "combat/effects/Impacts.h"
#include "combat/effects/NukeScript.h"
#include "combat/effects/ParticleHelpers.h"
#include "combat/lights/Flares.h"
#include "combat/lights/Lights.h"
#include "combat/placement/DebugAids.h"
#include "combat/placement/Placement.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "framework/debug/Debug.h"
#include "framework/game/Game.h"
#include "framework/resources/Loader.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

class EffectsTest : public testing::Test {
protected:
    void SetUp() override { OpenFiringRange(); }
    static void ExpectAllToClearAway() {
        EXPECT_TRUE(RunUntil([] { return Leftovers().empty(); }, 15)) << Leftovers();
    }
};

TEST_F(EffectsTest, APooledExplosionIsTheSameEachTime) {
    for (int use = 0; use < 5; ++use) {
        const auto pop = Explosions::Create("Pop", kUp, kUp);
        // A speed multiplied anew on a pooled system would grow with each use; it has to read 1.8
        // all five times.
        EXPECT_FLOAT_EQ(pop->GetComponentInChildren<ParticleSystem>()->simulationSpeed, 1.8f);
        const auto column = Explosions::Create("Artillery", kZero, kUp);
        const auto cloud = Explosions::Create("Nuke", kZero, kUp)->FindDeep("Fire")->GetComponent<MeshRenderer>();
        RunSeconds(1.5f);
        EXPECT_GE(column->Position().y, 84);
        EXPECT_NEAR(cloud->WorldBounds().Max().y, 23, 3);
        ExpectAllToClearAway();
        RunFrames(1);
    }
}

TEST_F(EffectsTest, AMushroomCloudSpendsItsGrowthByFramesEvenInAPause) {
    const Ref<SceneObject> cloud = Explosions::Create("Nuke", kZero, kUp)->FindDeep("Cloud");
    const float scale = cloud->GetComponent<NukeScript>()->scale;
    RunSeconds(0.5f);
    Game::Pause();
    const float before = cloud->LocalScale().x;
    // The rate of growth falls frame by frame even in the pause, while the size holds still. After
    // 3 s of that, one more second adds about 0.0009 of the scale.
    RunSeconds(3);
    EXPECT_EQ(cloud->LocalScale().x, before) << "it does not grow in a pause";
    Game::UnPause();
    RunSeconds(1);
    EXPECT_NEAR(cloud->LocalScale().x - before, 0.0009f * scale, 0.0005f * scale) << "only the floor rate is left";
}

TEST_F(EffectsTest, MissingThingsYieldNothing) {
    const auto bare = Dummy::Place(kUp)->Object();
    bare->AddComponent<RigidBody>();
    const HitData ground = HitData::At(kZero);
    // A bad name, a null object or a spot 30 units up with no ground close by gives an empty
    // result, and the empty Leftovers shows that nothing half-made stays in the scene.
    EXPECT_FALSE(Explosions::Create("Unheard", kZero, kUp));
    EXPECT_FALSE(Explosions::Explode(nullptr, "Effects/Explosions/AirExplosion_Prefab"));
    EXPECT_FALSE(Explosions::Explode(bare, "Effects/Explosions/Unheard"));
    EXPECT_FALSE(Explosions::Car("Unheard", bare));
    EXPECT_FALSE(Impacts::Create("Unheard", ground));
    EXPECT_FALSE(Decals::Create("Unheard", ground));
    EXPECT_FALSE(Decals::Create("Scorch", HitData::At({0, 30, 0})));
    EXPECT_FALSE(Debris::Create(bare, "Debris/Unheard"));
    EXPECT_FALSE(Effects::Create("Unheard", kZero));
    EXPECT_EQ(Leftovers(), "");

    // These have enough to go on.
    EXPECT_TRUE(Explosions::Explode(bare, "Effects/Explosions/AirExplosion_Prefab"));
    EXPECT_TRUE(Impacts::Create(ImpactData{"Odd", "DirtImpact", "None", "Effects/Bump_Loud"}, ground));
    Effects::CreateGibs(bare, "RocketTrail_Prefab", "Effects/Projectiles/", kZero, false, false);
    EXPECT_FALSE(Debris::Create(bare, "RocketTrail_Prefab", "Effects/Projectiles/", nullptr, false))
        << "no piece has a mesh";
    ExpectAllToClearAway();
}

TEST_F(EffectsTest, ADecalFindsTheRoadAndGivesItsPooledObjectBackAsItWas) {
    for (const bool mobile : {false, true}) {
        Game::platform.isMobile = mobile;
        DecalData record{"Test", mobile ? "BulletHole" : "Scorch", 4, 3, true, 0};
        record.fadeOut = true;
        record.fadeDuration = 2;
        const auto decal = Decals::Create(record, HitData::At({1, 0.3f, 5}));
        ASSERT_TRUE(decal);
        EXPECT_EQ(decal->Parent()->name, "Road");
        // The hit is given at 0.3 but the decal lands at 0.05, on the road beneath, and faces down
        // into it.
        EXPECT_TRUE(Near(decal->Position(), {1, 0.05f, 5}));
        EXPECT_TRUE(Near(decal->Forward(), kDown));
        RunSeconds(1.5f);
        // The decal has two forms: child 0 on mobile, child 1 otherwise. Size 4 is set on the form
        // in use.
        EXPECT_EQ(decal->Child(mobile ? 0 : 1)->LocalScale(), Vec3(4));
        const auto plane = decal->Child(0)->GetComponent<MeshRenderer>();
        EXPECT_NEAR(plane->SharedMaterial()->GetFloat("_Cutoff"), mobile ? 0.75f : 0.5f, 0.02f);
        ExpectAllToClearAway();
        // The mobile fade raises the cutoff from 0.5 in a material that outlasts the use. It has
        // to be put back, or the next decal from the pool would start partly faded.
        EXPECT_EQ(plane->SharedMaterial()->GetFloat("_Cutoff"), 0.5f);
    }
}

TEST_F(EffectsTest, WrecksAndGibsFlyAndClearAway) {
    const Ref<SceneObject> car = SceneObject::Create("Car");
    car->SetPosition({0, 0.1f, 0});
    car->AddComponent<RigidBody>()->SetMass(3000);
    const auto hull = Explosions::Car("RangeCar", car);
    ASSERT_TRUE(hull);
    EXPECT_TRUE(hull->Find("CarExplosion_Prefab"));
    RunFrames(1);
    EXPECT_NEAR(hull->GetComponent<RigidBody>()->Velocity().y, 24, 0.5f);
    EXPECT_EQ(SceneObject::FindComponentsInScene<DebrisScript>().size(), 5u);

    const Ref<SceneObject> post = SceneObject::Create("Post");
    Effects::CreateGibs(post, "SoldierGibs_Prefab", "Effects/Gibs/", {0, -0.01f, 0}, false, true);
    const auto gibs = SceneObject::FindComponentsInScene<DebrisGibScript>();
    ASSERT_FALSE(gibs.empty());
    // The gibs must rise but stay close to level: a heading has length 1, so a y of 0.3 is about
    // 17 degrees.
    for (const auto& gib : gibs) {
        const Vec3 heading = Normalized(gib->GetComponent<RigidBody>()->Velocity());
        EXPECT_TRUE(heading.y > 0 && heading.y < 0.3f) << gib->Object()->name;
    }
    EXPECT_EQ(Debris::Create(post, "EnemyHindDebris_Prefab", "Debris/", nullptr, false)->name, "EnemyHindDestroyed");
    ExpectAllToClearAway();

    post->AddComponent<RigidBody>()->SetKinematic(true);
    Debris::Create(post, "EnemyTankDebris_Prefab", "Debris/", nullptr, false);
    RunSeconds(8);
    EXPECT_EQ(Leftovers(), "EnemyTankDestroyed ");
}

TEST_F(EffectsTest, AFuelCloudIgnitesWhereItHangsAndReachesFarBeyond) {
    const auto near = Dummy::Place({20, 1, 57}), far = Dummy::Place({0, 1, 20});
    Fire("FuelAirRPG", {0, 1, 50});
    RunSeconds(0.7f);
    const auto cloud = SceneObject::FindInScene("FuelAirExplosion_Prefab");
    const auto fuel = cloud->Child(0)->GetComponent<ParticleSystem>(),
               fire = cloud->Child(1)->GetComponent<ParticleSystem>();
    EXPECT_EQ(fire->ParticleCount(), 0);
    // Noted now because the fuel particles are gone once the fire starts, and the fire must appear
    // within 1 unit of where they hung.
    const Vec3 drop = fuel->Particles()[0].position;
    ASSERT_TRUE(RunUntil([&] { return fire->ParticleCount() == 30; }, 1));
    EXPECT_TRUE(Near(fire->Particles()[0].position, drop, 1));
    EXPECT_EQ(fuel->ParticleCount(), 0);
    ExpectAllToClearAway();
    EXPECT_EQ(near->hits.size(), 1u);
    EXPECT_EQ(far->hits.size(), 0u);
}

TEST_F(EffectsTest, ADelayedLoopStartsLateAndThenRunsOut) {
    const auto fire = Loader::LoadTemplate("Effects/Fires/GroundFire_Prefab");
    // Emission is held back for 20 frames: nothing lives at frame 20, particles exist by frame 30,
    // and the object then goes by itself.
    fire->AddComponent<DelayParticlesPlay>()->framesUntilEmission = 20;
    RunFrames(20);
    EXPECT_FALSE(fire->GetComponentInChildren<ParticleSystem>()->IsAlive());
    RunFrames(10);
    EXPECT_GT(fire->GetComponentInChildren<ParticleSystem>()->ParticleCount(), 0);
    EXPECT_TRUE(RunUntil([&] { return !fire; }, 5));
}

TEST_F(EffectsTest, AFireTrailDrawsAQuadForEachPairOfMarksStillInItsRing) {
    const auto trail = Loader::LoadTemplate("Effects/Car/FireTrailEffect_Prefab")->AddComponent<FireTrail>();
    const auto renderer = trail->GetComponent<MeshRenderer>();
    int last = -1;
    // Marks add up across the rounds. A chain of n marks gives n - 1 quads, so 39 give 38; at 100
    // the ring has dropped the old ones and 38 quads remain, which is 76 triangles.
    for (const auto& [marks, quads] : {std::pair(1, 0), {2, 1}, {39, 38}, {100, 38}}) {
        while (last + 1 < marks) last = trail->AddFireTrail({0, 0, last + 1}, kUp, 5, last);
        RunFrames(1);
        EXPECT_EQ(renderer->SharedMesh()->TriangleCount(), quads * 2) << marks;
    }
    EXPECT_EQ(renderer->SharedMesh()->colors[0].a, 1);
    EXPECT_TRUE(Near(renderer->WorldBounds().Max(), {0, 0.52f, 99}));
    // With -1 in place of the 5 used above no mark is laid; the -1 returned is also the value that
    // starts a new chain.
    EXPECT_EQ(trail->AddFireTrail(kZero, kUp, -1, last), -1);
}

TEST_F(EffectsTest, FlashesShareTheLampBudget) {
    Quality::pixelLightCount = 2;
    LightFlashData flash;
    flash.duration = 1;
    const auto first = Lights::AddLightFlash(flash), second = Lights::AddLightFlash(flash);
    // Two lamps are allowed, so the third flash takes over the oldest.
    EXPECT_EQ(Lights::AddLightFlash(flash), first);
    RunFrames(30);
    EXPECT_NEAR(first->GetComponent<Light>()->intensity, 1.25f, 0.05f);

    Quality::pixelLightCount = 1;
    Lights::UpdateLightPool();
    EXPECT_FALSE(first) << "it carried the newest flash";
    RunFrames(35);
    EXPECT_FALSE(second->IsActive());

    flash.referenceObject = SceneObject::Create("Gun");
    Lights::AddLightFlash(flash);
    // The lamp hangs on the gun and dies with it, so the pool must cope with a dead entry while
    // the record still names the destroyed gun.
    flash.referenceObject->DestroyNow();
    EXPECT_TRUE(Lights::AddLightFlash(flash)) << "a light that died with its carrier is replaced";
}

TEST_F(EffectsTest, AFlareShrinksWhenFarHiddenOrSeenFromBehind) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->Object()->SetPosition({0, 2, 30});
    // At 20 units the flare is full size. The last case lies sqrt(2550), about 50.5, away and is
    // drawn at half; the one at z = 65 is just 35 away, so its 0 comes from being hidden, not from
    // range. The Forward flare points the way the camera looks, so it is seen from behind.
    const struct {
        float z;
        FlareScript::Types type;
        float size;
    } cases[] = {{50, {}, 1}, {65, {}, 0}, {50, FlareScript::Types::Forward, 0}, {30 - std::sqrt(2550.0f), {}, 0.5f}};
    for (const auto& [z, type, size] : cases) {
        const auto flare = SceneObject::Create("Flare")->AddComponent<FlareScript>();
        flare->Object()->SetPosition({0, 2, z});
        flare->type = type;
        flare->forwardTransform = camera->Object();
        camera->Object()->LookAt(flare->Object()->Position());
        RunFrames(1);
        // Face is called by hand for the camera, and the size is read after eight draws, when it
        // has settled.
        for (int draw = 0; draw < 8; ++draw) flare->Face(*camera);
        EXPECT_NEAR(flare->Object()->LocalScale().x, size, 0.01f) << z;
    }
}

TEST_F(EffectsTest, ALoosePieceTakesItsObjectsShapeFallsAndClearsAway) {
    const Ref<SceneObject> sign = SceneObject::Create("Sign");
    sign->SetPosition({0, 5, 0});
    sign->AddComponent<MeshRenderer>()->SetSharedMesh(Mesh::Cube());
    for (int use = 0; use < 4; ++use) {
        const auto piece = Debris::CreateDestroyedObject(sign);
        RunSeconds(2.5f);
        // A cube of side 1 at rest on the ground has its centre at 0.5, on the fourth use as on
        // the first.
        EXPECT_NEAR(piece->Position().y, 0.5f, 0.1f);
        ExpectAllToClearAway();
    }
}

TEST_F(EffectsTest, PlacementAndDebugHelpersFollowWhatTheyAreGiven) {
    const Ref<SceneObject> sun = SceneObject::FindInScene("Sun"), box = SceneObject::Create("Box");
    const auto renderer = box->AddComponent<MeshRenderer>();
    renderer->SetSharedMesh(Mesh::Cube());
    renderer->OwnMaterial()->SetColor("_TintColor", kWhite.WithAlpha(0.5f));
    const auto tinter = box->AddComponent<ParticleAmbientColorScript>();
    tinter->renderers = {renderer};
    tinter->addColor = {0.25f, 0, 0};
    // A child of the box: it has to sit 12 units back along the sun's direction from where the box
    // now is.
    const Ref<SceneObject> projector = SceneObject::Create("Projector", box);
    projector->AddComponent<ShadowCastPosition>()->lightTransform = sun;
    box->AddComponent<DrawBoundsScript>();
    float outline = 0;
    Debug::OnDrawLine.Add(tinter.Get(), [&](const Debug::Line& line) { outline += Distance(line.start, line.end); });
    box->SetPosition(kRight);
    RunFrames(1);
    EXPECT_TRUE(Near(projector->Position(), kRight - sun->Forward() * 12.0f));
    // A unit cube has 12 edges of length 1.
    EXPECT_FLOAT_EQ(outline, 12);
    const Color tint = renderer->SharedMaterial()->GetColor("_TintColor");
    // The added red comes on top of the ambient colour, and the material's own alpha of 0.5 is
    // kept.
    EXPECT_FLOAT_EQ(tint.r, Environment::Current().ambientColor.r + 0.25f);
    EXPECT_EQ(tint.a, 0.5f);

    const auto allowed = SceneObject::Create("Allowed")->AddComponent<Camera>();
    box->AddComponent<RenderByCameraScript>()->Initialize(allowed);
    // The other camera goes first, so the renderer is switched off and then has to come back on
    // for the allowed one.
    for (const auto& camera : {SceneObject::Create("Other")->AddComponent<Camera>(), allowed}) {
        Camera::OnAnyPreCull(*camera);
        EXPECT_EQ(renderer->IsEnabled(), camera == allowed);
    }
}

TEST_F(EffectsTest, TheManagersStartAfreshAfterAReset) {
    Dynamics::ProcessChildren(SceneObject::FindInScene("Destructibles"));
    const auto rocket = Fire("Rocket", kUp);
    const auto explosion = Explosions::Create("Pop", kUp, kUp);
    Projectiles::Reset();
    Effects::Reset();
    Dynamics::Reset();
    RunFrames(1);
    EXPECT_FALSE(rocket || explosion->IsActive() || SceneObject::FindInScene("FuelDrum"));
    // Ensure has to give a working manager after the reset, with none of the old scenery in it.
    EXPECT_TRUE(Dynamics::Ensure().AllDynamics.empty());
    EXPECT_TRUE(Fire("Rocket", kUp));
    ExpectAllToClearAway();
}

}  // namespace
}  // namespace palisk::test
