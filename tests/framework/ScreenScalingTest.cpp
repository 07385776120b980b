/*
 * Checks how the picture adapts to load and screen size. SpawnRescaledCamera fixes the screen at
 * 200 by 100 and gives the camera tests a red view on its right half; the canvas test forces a
 * screen size of its own.
 */
#include "engine/assets/ObjectTree.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "framework/debug/FPSCounter.h"
#include "framework/screen/CameraRescaleScript.h"
#include "framework/screen/CameraRescalers.h"
#include "framework/screen/zCanvasScaler.h"
#include "framework/screen/zScreen.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

// With no delay between rescales, the width can change at every capture.
Ref<CameraRescaleScript> SpawnRescaledCamera() {
    Screen::SetResolution(200, 100, false);
    return ObjectTree::Spawn(ParseJson(R"({"components": [
        {"Camera": {"background": "Color", "backgroundColor": "#ff0000", "rect": [0.5, 0, 0.5, 1]}},
        {"CameraRescaleScript": {"dynamicRescaleDelay": 0}}]})"))
        ->GetComponent<CameraRescaleScript>();
}

TEST(CameraRescale, FollowsTheFrameRateAndFillsOnlyItsOwnView) {
    const auto rescaler = SpawnRescaledCamera();
    // One camera goes through the whole list, so each width builds on the last: 60 and 51 frames
    // add 20, 50 holds, and 45 takes 20 off.
    for (const auto& [rate, width] : {std::pair{30, 100}, {60, 120}, {51, 140}, {50, 140}, {45, 120}}) {
        FPSCounter::now = rate;
        const auto picture = Graphics::CaptureScreen();
        EXPECT_EQ(rescaler->width, width) << rate;
        EXPECT_EQ(picture->GetPixel(190, 90).r, 1);
        EXPECT_EQ(picture->GetPixel(90, 50).r, 0);
    }
}

TEST(CameraRescale, CamerasComeBackAfterSeveralTinySizes) {
    CameraRescalers::Initialize();
    zScreen::Initialize();
    const auto on = SpawnRescaledCamera()->camera, off = SpawnRescaledCamera()->camera;
    off->SetEnabled(false);
    RunFrames(2);
    // The second tiny size finds the camera already switched off and must not take that for its
    // own setting. The camera that the test disabled has to stay off.
    for (const int height : {10, 5, 100}) {
        Screen::SetResolution(200, height, false);
        RunFrames(1);
        EXPECT_EQ(on->IsEnabled(), height == 100);
        EXPECT_FALSE(off->IsEnabled());
    }
}

TEST(zCanvasScaler, ScalesForTheForcedSizeInEachMatchMode) {
    using Match = CanvasScaler::MatchMode;
    const auto object = SceneObject::Create("Canvas");
    const auto source = object->AddComponent<CanvasScaler>();
    const auto scaler = object->AddComponent<zCanvasScaler>();
    source->matchWidthOrHeight = 0.5f;
    scaler->OverrideScreenSize(3840, 540);
    // The forced size is 2 times the reference width and 0.5 times its height. Expand takes the
    // smaller, Shrink the larger, and an even match gives sqrt(2 * 0.5) = 1, not the average 1.25.
    for (const auto& [mode, scale] :
         {std::pair{Match::MatchWidthOrHeight, 1.0f}, {Match::Expand, 0.5f}, {Match::Shrink, 2.0f}}) {
        source->screenMatchMode = mode;
        scaler->CopySettings(*source);
        EXPECT_FLOAT_EQ(scaler->ScaleFor({1, 1}), scale);
    }
}

}  // namespace
}  // namespace palisk::test
