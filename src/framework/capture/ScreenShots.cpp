/*
 * Takes pictures of the whole screen and writes them as PNG files. Take and TakeMultiple start
 * routines on the manager; these wait for the end of a frame, then hand a folder, a dated name and
 * a factor to Save. TakeMultiple gets its sizes by really changing the screen's resolution, and
 * puts the old one back after the last picture.
 */
#include "framework/capture/ScreenShots.h"

#include <fmt/chrono.h>

#include "engine/assets/Files.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "framework/game/Game.h"
#include "framework/utils/Folders.h"

namespace palisk {
namespace {

using Modes = ScreenShots::Modes;

constexpr Resolution kStoreSizes[] = {{1024, 768}, {1136, 640}, {2732, 2048}};

// With several digits held the smallest wins: 2 and 4 together give 2. The sum relies on the digit
// keys having consecutive values.
int HeldUpscale() {
    for (int factor : {2, 3, 4}) {
        if (Input::GetKey(Key::Digit0 + factor)) return factor;
    }
    return 1;
}

Routine SaveSingle(int upscale) {
    co_await EndOfFrame();
    ScreenShots::Save(ScreenShots::GetPath(Modes::Single), ScreenShots::GetFileName(), upscale);
}

Routine SaveStoreSizes() {
    const Resolution original = Screen::CurrentResolution();
    const bool wasFullScreen = Screen::IsFullScreen();
    for (const Resolution& size : kStoreSizes) {
        Screen::SetResolution(size.width, size.height, false);
        // A frame has to be drawn at the new size before it can be captured, so this wait must
        // stay between the two calls.
        co_await EndOfFrame();
        const std::string tag = fmt::format("{}x{}", size.width, size.height);
        ScreenShots::Save(ScreenShots::GetPath(Modes::iOS), ScreenShots::GetFileName(tag), 1);
    }
    Screen::SetResolution(original.width, original.height, wasFullScreen);
}

}  // namespace

REGISTER_MANAGER(ScreenShots);
REGISTER_STATIC(ScreenShots, Take, TakeMultiple);

void ScreenShots::Take(Modes mode) {
    // The held digits are read here, at the call, not after the routine's wait.
    if (mode == Modes::Single) Ensure().Run(SaveSingle(HeldUpscale()));
}

void ScreenShots::TakeMultiple() { Ensure().Run(SaveStoreSizes()); }

std::string ScreenShots::GetPath(Modes mode) {
    Files::Path path = Files::ApplicationData() / "ScreenShots";
    if (mode != Modes::Single) path /= mode == Modes::iOS ? "iOS" : "Android";
    Utils::CheckAndCreateDirectory(path);
    return path;
}

// The tag keeps apart the sizes that are saved within the same second. Without one the name ends
// in "_.png".
std::string ScreenShots::GetFileName(std::string_view tag) {
    return fmt::format("{} {:%d-%m-%Y %H-%M_%S}_{}.png", ReplaceAll(Game::details.name, "'", ""),
                       fmt::localtime(std::time(nullptr)), tag);
}

void ScreenShots::Save(const std::string& folder, const std::string& fileName, int upscale) {
    if (!Application::isEditor && !Game::platform.IsPlayer(GamePlatformData::SupportedPlatforms::Standalone)) return;
    if (!Graphics::CaptureScreen(Files::Path(folder) / fileName, upscale)) {
        Debug::LogError("[ScreenShots] Save(). Could not write {}/{}.", folder, fileName);
    }
}

}  // namespace palisk
