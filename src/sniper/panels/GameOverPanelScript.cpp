/*
 * Plays the reveal after a lost mission and then carries out the first choice between retrying and
 * quitting.
 */
#include "sniper/panels/GameOverPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "framework/flow/GameMode.h"
#include "framework/interface/Interface.h"
#include "panels/PanelParts.h"

namespace palisk {

REGISTER_CLASS(GameOverPanelScript, AirConsolePanelScript);

Routine GameOverPanelScript::Sequence() {
    co_await RevealFrame();
    co_await RealSeconds(1);
    Play("Description");
    co_await Seconds(1);
    // The full reveal ends in the same call as a skipped one, so buttons and phone views appear
    // either way.
    SkipSequence();
}

void GameOverPanelScript::OnButton(const std::string& aButtonName) {
    PanelScript::OnButton(aButtonName);
    // Leave() is asked last in each condition, so only a matching button uses up the single way
    // out.
    if (aButtonName == "BrandingButton") {
        PressOptionButton(aButtonName);
    } else if (aButtonName == "RetryButton" && Leave()) {
        Audio::PlaySFX("Interface/Select");
        GameMode::Retry(GameMode::gameModeData->scene);
        Interface::Dismiss("GameOverPanel");
    } else if (aButtonName == "QuitButton" && Leave()) {
        Audio::PlaySFX("Interface/Back");
        GameMode::Quit(GameModeScenes::Menu);
        Interface::Dismiss("GameOverPanel");
    }
}

}  // namespace palisk
