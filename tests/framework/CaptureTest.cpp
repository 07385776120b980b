/*
 * Takes still pictures and GIFs of a plain red scene and measures the frame rate from the frames
 * drawn. The fixture turns drawing on and fixes the screen size, on which the picture names and
 * the pixel positions depend. The cases then step frames themselves, as a capture needs some to
 * finish, and look at the files left on disk.
 */
#include <thread>

#include "camera_audio/cameras/CameraData.h"
#include "engine/assets/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/GifCapture.h"
#include "engine/render/Graphics.h"
#include "framework/capture/GifRecorder.h"
#include "framework/capture/ScreenShots.h"
#include "framework/capture/zScreenCapture.h"
#include "framework/debug/FPSCounter.h"
#include "framework/interface/Interface.h"
#include "support/GameFixture.h"

namespace palisk::test {
namespace {

class CaptureTest : public testing::Test {
protected:
    void SetUp() override {
        Graphics::willDraw = true;
        BootManagers();
        Screen::SetResolution(320, 180, false);
    }

    static Ref<Camera> RedView() {
        const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->background = Camera::Background::Color;
        camera->backgroundColor = {1, 0, 0};
        return camera;
    }

    // Number 1 gives "Palisk Air 320x180 001.png", with the size that SetUp chose. A picture that
    // was not written makes the read throw.
    static std::shared_ptr<Texture> Shot(int number) {
        const auto name = fmt::format("Palisk Air 320x180 {:03}.png", number);
        return Texture::ReadFile(zScreenCapture::GetScreenShotPath() + name);
    }
};

TEST_F(CaptureTest, WritesNumberedPicturesWithTheInterfaceAndAlwaysLetsTheGameGo) {
    // A scale other than 1 shows that the capture brings back the earlier value and not just the
    // usual one.
    Time::SetScale(0.5f);
    zScreenCapture::TakeScreenShot();
    EXPECT_EQ(CountLogged("there is no camera"), 1);

    RedView();
    zScreenCapture::TakeScreenShot();
    EXPECT_TRUE(Game::state.paused);
    // Asked for while the first is still under way, this one must add no picture.
    zScreenCapture::TakeScreenShot();
    RunFrames(2);
    EXPECT_EQ(Time::Scale(), 0.5f);
    EXPECT_FALSE(Game::state.paused || Game::state.frozen);

    Interface::Preloader(true);
    // Gives the preloader time to cover the red view before the next picture.
    RunSeconds(1);
    zScreenCapture::TakeScreenShot();
    RunFrames(2);
    // The same pixel is red in the first picture and covered in the second. Neither the try
    // without a camera nor the one during the pause used up a number, so there is no third.
    EXPECT_GT(Shot(1)->GetPixel(300, 170).r, 0.9f);
    EXPECT_LT(Shot(2)->GetPixel(300, 170).r, 0.5f);
    EXPECT_ANY_THROW(Shot(3));

    ScreenShots::Take();
    RunFrames(1);
    const std::filesystem::directory_iterator saved(ScreenShots::GetPath(ScreenShots::Modes::Single));
    EXPECT_EQ(Texture::ReadFile(saved->path())->Width(), 320);
}

TEST_F(CaptureTest, AModesFolderEndsInTheTagAndASlashAndIsMade) {
    using Modes = zScreenCapture::Modes;
    // Default and AllMobile have no folder of their own, and an empty tag still brings its slash,
    // hence the double one at the end.
    const std::tuple<Modes, const char*, const char*> cases[] = {
        {Modes::Default, "", "/ScreenShots//"},
        {Modes::iOS, "", "/ScreenShots/iOS//"},
        {Modes::Android, "640x480", "/ScreenShots/Android/640x480/"},
        {Modes::AllMobile, "", "/ScreenShots//"},
    };
    const std::string above = Files::ApplicationData().parent_path().string();
    for (const auto& [mode, tag, folder] : cases) {
        const std::string path = zScreenCapture::GetScreenShotPath(mode, tag);
        EXPECT_EQ(path, above + folder) << tag;
        EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
    }
}

TEST_F(CaptureTest, AManualRecorderWritesAGifAfterItsUnpausedTimeAndLeaves) {
    const Ref<SceneObject> camera = RedView()->Object();
    const Ref<GifRecorder> recorder = camera->AddComponent<GifRecorder>();
    recorder->Initialize(std::make_shared<CameraData>(CameraData{.gifWidth = 64, .gifDuration = 1}));
    std::string file;
    camera->GetComponent<GifCapture>()->OnFileSaved.Add(camera.Get(),
                                                        [&](int, const std::string& path) { file = path; });
    // Half of the one-second recording runs, then two paused seconds pass. If paused time counted,
    // the file would be there by now.
    RunSeconds(0.5f);
    recorder->TogglePause();
    RunSeconds(2);
    EXPECT_EQ(file, "");

    recorder->TogglePause();
    ASSERT_TRUE(RunUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the encoder works in real time
        // The reference turns false once the recorder has removed itself, which ends the wait.
        return !recorder;
    }));
    EXPECT_TRUE(Files::Read(file).value().starts_with("GIF89a"));
    EXPECT_FALSE(camera->GetComponent<GifCapture>());
}

TEST_F(CaptureTest, TheFrameRateMeterCountsDrawnFrames) {
    // Frames step at 60 a second, and one in three is drawn, which makes 20.
    for (int frame = 0; frame < 130; ++frame) Frame::Step(frame % 3 == 0);
    EXPECT_NEAR(FPSCounter::avg, 20, 1);

    // Every other frame drawn puts 15 or 16 in a window of 31 frames: 16 in 516.7 ms is 30.97, of which `now` is the
    // whole part.
    for (int frame = 0; frame < 200; ++frame) Frame::Step(frame % 2 == 0);
    EXPECT_EQ(FPSCounter::max, 30);
}

}  // namespace
}  // namespace palisk::test
