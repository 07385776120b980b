#include "support/GameFixture.h"

#include "engine/assets/Files.h"
#include "engine/assets/Scenes.h"
#include "engine/input/Input.h"
#include "framework/flow/GameMode.h"
#include "framework/interface/Interface.h"
#include "service/PhoneService.h"

namespace palisk::test {
namespace {

constexpr int kStartUpFrames = 2;  // enough for the root's start-up and the service's ready event

/// Every case starts with the platform record and the service that the program starts with.
void PutBackTheGame() {
    Game::platform = GamePlatformData{};
    PhoneService::Get().Open({});
}
[[maybe_unused]] const bool putBack = (AtEachTestEnd(PutBackTheGame), true);

void LoadRoot(std::string_view title, const Configure& configure) {
    PhoneService::Get().Open({.title = std::string(title)});
    if (!Files::UseTitle(title, ScratchFolder()) || !Scenes::LoadNow("Start")) {
        throw std::runtime_error(
            fmt::format("the title '{}' has no cooked first scene: build the target 'assets'", title));
    }
    if (configure) configure(Game::helpers);
    Game::helpers.Initialize();
}

}  // namespace

void BootGame(std::string_view title, const Configure& configure) {
    LoadRoot(title, configure);
    Interface::Preloader(Game::helpers.airConsoleEnabled);
    RunFrames(kStartUpFrames);
}

void BootManagers(std::string_view title, const Configure& configure) {
    LoadRoot(title, configure);
    // The flow starts from the service's ready event if the switch is on, and else from the title's start class.
    // So each of the two is shown the value that makes it leave the start to the other.
    const bool serviceEnabled = std::exchange(Game::helpers.airConsoleEnabled, true);
    ServiceLink::instance->SetEnabled(false);
    RunFrames(1);
    Game::helpers.airConsoleEnabled = false;
    ServiceLink::instance->SetEnabled(serviceEnabled);
    RunFrames(kStartUpFrames);
    Game::helpers.airConsoleEnabled = serviceEnabled;
    Interface::Preloader(false);
    Game::managers.game.Initialize();
}

Configure QuickStartOf(std::string challenge) {
    return [challenge](GameHelpersData& helpers) {
        helpers.quickStartType = GameModeTypes::Single;
        helpers.quickStartSingleAsset = challenge;
    };
}

bool RunUntilSceneReady() {
    return RunUntil([] { return GameMode::gameModeData && GameMode::gameModeData->isSceneReady; });
}

bool RunUntilPanel(std::string_view panel, float seconds) {
    return RunUntil([&] { return Interface::Get(panel) && Interface::Get(panel)->IsActive(); }, seconds);
}

void TapKey(Key key) {
    for (const bool held : {true, false}) {
        Input::FeedKey(key, held);
        RunFrames(1);
    }
}

}  // namespace palisk::test
