#include <csignal>
#include <cstdio>
#include <random>

#include "app/Options.h"
#include "app/Pacer.h"
#include "controller/host/HostPromptScript.h"
#include "controller/host/PhoneHost.h"
#include "engine/assets/Files.h"
#include "engine/assets/FolderLock.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Scenes.h"
#include "engine/audio/SoundOutput.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/render/Graphics.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"

namespace palisk {
namespace {

constexpr int kWindowWidth = 1280, kWindowHeight = 720;

/// Each title's own name, as its title screen spells it.
std::string WindowTitle(const std::string& title) { return title == "kart" ? "Palisk Kart" : "Palisk Air"; }

/// A start that must not go on, told in a sentence of its own.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::runtime_error CannotWrite(const Files::Path& folder) {
    return std::runtime_error(
        fmt::format("cannot write to the data folder {}; choose another with --data-dir", folder.string()));
}

/// Before anything is written there, the log above all. Without the hold no game starts: another could be using the
/// folder already, or start on it next.
void HoldFolder(const Files::Path& folder) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) throw CannotWrite(folder);
    bool held = false;
    try {
        held = FolderLock::Hold(folder);
    } catch (const std::exception& error) {
        throw Refused(
            fmt::format("Palisk Air cannot lock its data folder ({}), and does not start without the lock, which "
                        "keeps a second game off the folder. Start it with another folder: --data-dir FOLDER.",
                        error.what()));
    }
    if (!held) {
        throw Refused(
            fmt::format("Palisk Air is already running with the data folder {}. Close that game first, or "
                        "start this one with another folder: --data-dir FOLDER.",
                        folder.string()));
    }
}

void OpenFolders(const Options& options) {
    const Files::Path folder = options.dataFolder / options.title;
    HoldFolder(folder);
    // The log first, which tells what the data folder's set-up finds.
    if (!Log::OpenFile(folder / "game.log") || !Files::UseTitle(options.title, options.dataFolder)) {
        throw CannotWrite(folder);
    }
    Log::SetEcho(options.verbose);
}

void OpenDevices(const Options& options) {
    Graphics::willDraw = !options.screenshot.empty();
    if (options.headless) return;
    if (!Platform::OpenWindow(WindowTitle(options.title), kWindowWidth, kWindowHeight, options.fullScreen)) {
        fmt::print("Running without a window: {}.\n", Platform::LastError());
    }
    if (!SoundOutput::OpenDevice()) fmt::print("Running without sound: no sound device found.\n");
}

/// Overrules the first scene's switch, before the frame in which the game starts by it.
void SwitchPhonesOff() {
    Game::helpers.airConsoleEnabled = false;
    Game::helpers.unlockAllOnConnect = true;  // only phones have progress, so nothing could ever be won
    Game::helpers.Initialize();
    Interface::Preloader(false);
}

void RunLoop(const Options& options) {
    Pacer pacer;
    for (int frame = 0; frame != options.frames && !Application::QuitRequested(); ++frame) {
        const bool timeToDraw = pacer.WaitForFrame();
        Frame::Step(timeToDraw && Platform::HasWindow());
    }
}

/// Gives the exit status: not 0 when players could not be saved.
int Play(const Options& options) {
    OpenFolders(options);
    std::optional<PhoneHost> phones;
    if (!options.noPhones)
        phones.emplace(options.title, options.dataFolder / options.title, options.bind, options.port);
    HostPromptScript::Open();  // warns of damaged saves without phones too
    OpenDevices(options);
    Random::Seed(std::random_device()());
    if (!Scenes::LoadNow("Start"))
        throw std::runtime_error("the game's assets have not been built; start it with ./play");
    if (options.noPhones) SwitchPhonesOff();

    RunLoop(options);

    const bool pictured = options.screenshot.empty() || Graphics::CaptureScreen(options.screenshot);
    const std::string unsaved = phones ? phones->Close() : "";
    if (!unsaved.empty()) Log::Error("[Palisk] The game closed with players unsaved. " + unsaved);
    phones.reset();
    Frame::Reset();
    SoundOutput::Close();
    Platform::Close();
    if (!pictured) throw std::runtime_error("cannot write " + options.screenshot.string());
    if (unsaved.empty()) return 0;
    fmt::print(stderr, "Palisk Air closed with players unsaved. {}\n", unsaved);
    return 1;
}

}  // namespace
}  // namespace palisk

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { palisk::Application::Quit(); });
    try {
        const auto options = palisk::ParseOptions(argc, argv);
        return options ? palisk::Play(*options) : 0;
    } catch (const palisk::Refused& refused) {
        fmt::print(stderr, "{}\n", refused.what());
        return 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "Palisk Air: {}\n", error.what());
        return 1;
    }
}
