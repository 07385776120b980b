/*
 * Lowers the music for the length of the pause and offers two ways out, by button or by the master
 * phone. Both go through EndPause, which sets the flag that makes OnButton ignore later presses
 * until the next preparation clears it.
 */
#include "panels/game/PausePanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "framework/flow/GameMode.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"

namespace palisk {

REGISTER_CLASS(PausePanelScript, AirConsolePanelScript);

namespace {
constexpr float kPausedMusicVolume = -15;  // dB
}

void PausePanelScript::InitializeSpecific() {
    chosen = false;
    ShowChildren(false);
    Audio::MusicVolume(kPausedMusicVolume);
    for (const char* part : {"Background", "BarTop", "BarBottom", "Header"}) Play(part);
    Show("ResumeButton");
    Show("QuitButton");
    HandlePlayButton();
}

// Back to 0 dB, whichever way the panel was left.
void PausePanelScript::ShutDownSpecific() { Audio::MusicVolume(0); }

void PausePanelScript::AirConsoleInput() {
    const std::string choice = MasterChoice();
    if (choice == "quit") OnButton("QuitButton");
    if (choice == "resume") OnButton("ResumeButton");
}

void PausePanelScript::OnButton(const std::string& aButtonName) {
    PanelScript::OnButton(aButtonName);
    if (chosen) return;
    if (aButtonName == "ResumeButton") {
        // The pause ends before the game panel returns, so that panel comes up in a running game.
        EndPause();
        Interface::SetPanelActive("PausePanel", false);
        Interface::SetPanelActive("GamePanel", true);
    } else if (aButtonName == "QuitButton") {
        Audio::StopAllMusic();
        EndPause();
        // EndPause has set the game going again behind the fade, so its 3D effects are muted for
        // that stretch.
        Audio::MuteSFX3D(true);
        Interface::Fade("FadeToBlack", [] {
            Interface::SetPanelActive("PausePanel", false);
            GameMode::Quit(GameModeScenes::Menu);
        });
    }
}

void PausePanelScript::EndPause() {
    chosen = true;
    Audio::PlaySFX("Interface/Back");
    Audio::PlaySFX("Interface/Resume");
    Game::UnPause();
    GameMode::Resume();
}

}  // namespace palisk
