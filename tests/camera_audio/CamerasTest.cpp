/*
 * Drives the camera and ambient code through simulated frames and checks positions, directions and
 * state against worked-out numbers. One helper makes a target, the other a camera in a given mode
 * bound to that target. Tests then run frames, because shakes, recoil and wall avoidance advance
 * with the frame loop, while first placement is checked straight after the settings are applied. A
 * call that names no camera goes to the current one, which is shared state.
 */
#include "camera_audio/cameras/Cameras.h"

#include "camera_audio/cameras/CameraUtils.h"
#include "camera_audio/environment/Ambient.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "framework/game/Game.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

Ref<SceneObject> Marker(Vec3 position, Vec3 angles = {}) {
    const auto marker = SceneObject::Create("Marker");
    marker->SetPose(position, Euler(angles));
    return marker;
}

Ref<CameraScript> CameraIn(CameraStates mode, const char* settings, Ref<SceneObject> target) {
    const auto camera = Cameras::Create();
    Cameras::UpdateSettings(camera, std::make_shared<CameraData>(CameraData{.state = mode, .settings = settings}),
                            target);
    return camera;
}

void Tap(Key key) {
    Input::FeedKey(key, true);
    Input::FeedKey(key, false);
    RunFrames(1);
}

TEST(Viewports, CoverTheScreenExactlyOnce) {
    for (int count = 1; count <= 4; ++count) {
        for (const Vec2 point : {Vec2(0.2f, 0.2f), Vec2(0.8f, 0.2f), Vec2(0.2f, 0.8f), Vec2(0.8f, 0.8f)}) {
            int covering = 0;
            for (int view = 1; view <= count; ++view) covering += CameraUtils::GetRect(view, count).Contains(point);
            EXPECT_EQ(covering, 1) << count << " views";
        }
        EXPECT_TRUE(CameraUtils::GetRect(1, count).Contains({0.1f, 0.9f}));
    }
}

TEST(Cameras, TheFirstIsCurrentUntilItGoesAndPresetsReachOnlyTheirOwnCamera) {
    const auto first = Cameras::Create(), second = Cameras::Create("Named");
    const auto target = Marker({0, 0, 20});
    Cameras::UpdateSettings(second, std::make_shared<CameraData>(), target);
    EXPECT_EQ(Cameras::GetSetting<Ref<SceneObject>>("target", second), target);
    // No camera is passed, so this reads the current one, still the first, which the second's
    // preset must not have touched.
    EXPECT_EQ(Cameras::GetSetting<std::string>("targetName"), "None");
    EXPECT_EQ(second->cameraData->id, 2);

    first->Destroy();
    EXPECT_FALSE(Cameras::Current());
    EXPECT_FALSE(Cameras::InView(kForward));
    // With no current camera these two calls have nothing to act on and must not fall through to
    // the second one.
    Cameras::UpdateSettings("Overview");
    Cameras::Disable();
    EXPECT_TRUE(second->IsEnabled());
}

TEST(CameraModes, FollowKeepsBehindItsTargetAndInFrontOfWalls) {
    const auto target = Marker({10, 0, 0});
    const auto camera = CameraIn(CameraStates::Follow, "Default", target);
    EXPECT_TRUE(Near(camera->Object()->Position(), {10, 3, -7}));

    // The wall spans z from -4.5 to -3.5, between the target at 0 and the camera's place at -7, so
    // passing -3.5 means the camera has moved to the target's side.
    Marker({10, 0, -4})->AddComponent<BoxCollider>()->SetSize({20, 20, 1});
    RunSeconds(2);
    EXPECT_GT(camera->Object()->Position().z, -3.5f);
    EXPECT_TRUE(Near(camera->Object()->Forward(), Normalized(Vec3(10, 1, 0) - camera->Object()->Position())));
}

TEST(CameraModes, FollowGuidesNamedAfterNothingHangOnTheTarget) {
    const auto camera = CameraIn(CameraStates::Follow, "Default", Marker({10, 0, 0}));
    // No object has this name, so both guides have to fall back to the target and give the default
    // place again.
    camera->follow->lookAtName = camera->follow->positionName = "Nowhere";
    camera->InitializeFollow(false);
    camera->InstaSet();
    EXPECT_TRUE(Near(camera->Object()->Position(), {10, 3, -7}));
}

TEST(CameraModes, SniperRecoilDiesAwayAndEveryModeOutlivesItsTarget) {
    const auto target = Marker({1, 2, 3}, {0, 90, 0});
    const auto sniper = CameraIn(CameraStates::Sniper, "Sniper", target);
    const auto mimic = CameraIn(CameraStates::Mimic, "Overview", target);
    CameraIn(CameraStates::Follow, "Default", target);
    CameraIn(CameraStates::LookAt, "Default", target);
    EXPECT_TRUE(Near(mimic->Object()->Forward(), kRight));

    sniper->sniper->SetWobbleMultiplier(0);
    sniper->sniper->SetRecoilAngle(10);
    RunFrames(10);
    // 10 × 0.9^10 is about 3.49, which fits a tenth of the recoil going in a frame. The kick is a
    // negative pitch, and angles are read from 0 to 360, hence 356.51.
    EXPECT_NEAR(sniper->Object()->EulerAngles().x, 360 - 3.49f, 0.01f);

    target->Destroy();
    RunFrames(3);
    EXPECT_TRUE(Near(sniper->Object()->Position(), {1, 2, 3}));
}

TEST(CameraShakes, WeakenWithDistanceAndEnd) {
    const struct {
        float distance, duration;
        std::optional<float> power;
    } cases[] = {{0, 1, 3}, {15, 1, 1.5f}, {30, 1, {}}, {0, 0, {}}};
    // Power falls in a line from 3 at the source to 1.5 at 15 units and none at 30; a shake of
    // zero duration is not stored at all.
    for (const auto& each : cases) {
        const Vec3 stand(each.distance, 0, 0);
        const auto camera = CameraIn(CameraStates::Sniper, "Sniper", Marker(stand));
        Cameras::AddShake(kZero, each.duration, kUp, 1, 10);
        const auto& shakes = camera->cameraData->shakes;
        EXPECT_EQ(shakes.empty() ? std::nullopt : std::optional(shakes.front().power), each.power);
        RunFrames(1);
        EXPECT_EQ(camera->Object()->Position() != stand, each.power.has_value());
        RunSeconds(1);
        EXPECT_EQ(camera->Object()->Position(), stand);
    }
}

TEST(FreeCamera, FreezesFliesAndLeavesAPausedGamePaused) {
    const auto camera = CameraIn(CameraStates::Mimic, "Overview", Marker(kZero));
    Tap(Key::BackQuote);
    EXPECT_TRUE(Cameras::isFreeActive && Game::state.frozen && Time::Scale() == 0);
    Input::FeedKey(Key::W, true);
    // W stays down and the time scale is 0, so the flight of 0.1 a frame cannot come from scaled
    // time.
    RunFrames(10);
    EXPECT_NEAR(camera->Object()->Position().z, 1, 0.01f);

    // The pause begins while the free camera is on, so leaving it must clear the freeze yet keep
    // the scale at 0.
    Game::state.paused = true;
    Tap(Key::BackQuote);
    EXPECT_EQ(camera->cameraData->state, CameraStates::Mimic);
    EXPECT_FALSE(Cameras::isFreeActive || Game::state.frozen);
    EXPECT_EQ(Time::Scale(), 0);
}

TEST(Ambient, LightsTheSceneBuildsAPanoramaOnceAndNeverLeavesAnEffectBehind) {
    const auto set = [](const char* effect) {
        auto preset = std::make_shared<AmbientData>(AmbientData{.lightPosition = kUp, .ambientEffect = effect});
        Ambient::Set(preset);
        RunFrames(1);
        // Reads as empty once the effect is destroyed, which is how the checks below see it go.
        return preset->ambientEffectObject;
    };
    const auto weather = set("Snow");
    const auto sky = Environment::Current().sky;
    EXPECT_TRUE(Near(Light::Sun()->Object()->Forward(), kDown));
    set("");
    EXPECT_TRUE(weather);
    set("None");
    EXPECT_FALSE(weather);
    EXPECT_EQ(Environment::Current().sky, sky);
}

}  // namespace
}  // namespace palisk::test
