/*
 * Runs particle systems and a ribbon trail for a known number of frames and checks counts,
 * positions and bounds that can be worked out by hand. The particle systems are spawned from JSON,
 * so the tests also pass through the loading of their settings. Sixty frames make one second.
 */
#include "engine/assets/ObjectTree.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/RibbonTrail.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

// The doubled braces are fmt's escapes; the innermost pair takes the fields, which must be JSON
// members without braces round them.
Ref<ParticleSystem> Emitter(std::string_view fields) {
    const std::string node = fmt::format(R"({{"components": [{{"ParticleSystem": {{{}}}}}]}})", fields);
    return ObjectTree::Spawn(ParseJson(node))->GetComponent<ParticleSystem>();
}

TEST(ParticleSystem, EmitsWhatItsSettingsSay) {
    // Fractions of a particle are not counted: 21 a second for 0.5 s is 10.5 and gives 10. The
    // looped burst fires at 0, 0.3, 0.6 and 0.9 s, so 4 * 2 = 8.
    const struct {
        const char* fields;
        int afterOneSecond;
    } cases[] = {
        {R"("bursts": [[0, 5], [0.5, 2], [3, 9]], "duration": 2)", 7},
        {R"("bursts": [[0, 2]], "duration": 0.3, "loop": true)", 8},
        {R"("rate": 10.5, "loop": true)", 10},
        {R"("rate": 21, "duration": 0.5)", 10},
        {R"("rate": 21, "loop": true, "delay": 0.5)", 10},
        {R"("rate": 10.25, "loop": true, "prewarm": 0.95)", 20},
        {R"("rate": 10.25, "loop": true, "simulationSpeed": 2)", 20},
        {R"("rate": 900, "loop": true, "maxParticles": 12)", 12},
        {R"("rate": 900, "loop": true, "emission": false)", 0},
        {R"("bursts": [[0, 5]], "playOnEnable": false)", 0},
    };
    for (const auto& [fields, afterOneSecond] : cases) {
        // A lifetime of 9 s outlasts the run, so the count is what was emitted.
        const auto system = Emitter(fmt::format(R"("lifetime": 9, {})", fields));
        RunFrames(60);
        EXPECT_EQ(system->ParticleCount(), afterOneSecond) << fields;
    }
}

TEST(ParticleSystem, AFastEmitterLeavesAnEvenTrailButNoneFromWhereItWasStarted) {
    const auto system = Emitter(R"("rateOverDistance": 1, "loop": true)");
    // This jump comes before the first frame and must leave no particles; the next move of 4.5 m
    // at one per metre leaves 4, at 101 to 104.
    system->Object()->SetPosition({100, 0, 0});
    RunFrames(1);
    system->Object()->SetPosition({104.5f, 0, 0});
    RunFrames(1);
    ASSERT_EQ(system->ParticleCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(system->Particles()[i].position, {101 + i, 0, 0}));
}

TEST(ParticleSystem, GameCodeReadsAndKillsParticlesInTheWorld) {
    const auto system = Emitter(R"("emission": false, "startSpeed": 3, "startSize": 1)");
    system->Object()->SetPose({0, 5, 0}, Euler(0, 90, 0));
    system->Object()->SetLocalScale(Vec3(2));
    system->Emit(2);
    RunFrames(30);
    // Half a second at speed 3 is 1.5, doubled by the scale to 3, and the yaw turns it from z to
    // x.
    EXPECT_TRUE(Near(system->Particles()[1].position, {3, 5, 0}));
    EXPECT_TRUE(Near(system->WorldBounds().Size(), Vec3(2)));
    system->Particles()[0].remainingLifetime = -1;
    RunFrames(1);
    EXPECT_EQ(system->ParticleCount(), 1);
    RunFrames(30);
    EXPECT_FALSE(system->IsAlive());
}

TEST(ParticleSystem, ASeedRepeatsTheEffectAndOnlyDeactivationEndsIt) {
    const auto system = Emitter(R"("seed": 7, "bursts": [[0, 3]], "shape": {"kind": "Sphere"}, "startSpeed": [1, 9])");
    RunFrames(10);
    const Vec3 first = system->Particles()[2].position;

    system->Object()->SetActive(false);
    EXPECT_FALSE(system->IsAlive());
    system->Object()->SetActive(true);
    // Five frames enabled and five disabled equal the ten of the first run, so the particles must
    // keep moving while the component is off.
    RunFrames(5);
    system->SetEnabled(false);
    RunFrames(5);
    system->SetEnabled(true);
    EXPECT_FALSE(system->IsEmitting());
    ASSERT_EQ(system->ParticleCount(), 3);
    EXPECT_EQ(system->Particles()[2].position, first);
}

TEST(RibbonTrail, CoversTheRecentPathAndFadesWhenItsObjectStops) {
    const auto trail = SceneObject::Create("Comet")->AddComponent<RibbonTrail>();
    for (int frame = 0; frame < 100; ++frame) {
        trail->Object()->Translate(kForward);
        RunFrames(1);
    }
    // The object has gone 100 m at 1 m a frame, so about 31 m means that the trail keeps roughly
    // the last half second.
    EXPECT_NEAR(trail->WorldBounds().Size().z, 31, 1);
    RunFrames(32);
    EXPECT_NEAR(trail->WorldBounds().Size().z, 0.2f, 1e-3);
}

}  // namespace
}  // namespace palisk::test
