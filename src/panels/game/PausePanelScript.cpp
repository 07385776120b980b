#include "panels/game/PausePanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "framework/flow/GameMode.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "panels/PanelParts.h"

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

void PausePanelScript::ShutDownSpecific() { Audio::MusicVolume(0); }
void PausePanelScript::HandlePlayButton() { ShowWaitingForMaster(Object(), masterUser.get()); }

void PausePanelScript::OnConnect(int deviceID) {
    AirConsolePanelScript::OnConnect(deviceID);
    HandlePlayButton();
}

void PausePanelScript::OnDisconnect(int deviceID) {
    AirConsolePanelScript::OnDisconnect(deviceID);
    HandlePlayButton();
}

void PausePanelScript::OnDeviceProfileChanged(int) {
    zAirConsole::instance->UpdateMainMessage();
    HandlePlayButton();
}

void PausePanelScript::AirConsoleInput() {
    if (!MasterReleased("submit")) return;
    const std::string choice = masterUser->Input.lastReceivedData;
    if (choice == "quit") OnButton("QuitButton");
    if (choice == "resume") OnButton("ResumeButton");
}

void PausePanelScript::OnButton(const std::string& aButtonName) {
    PanelScript::OnButton(aButtonName);
    if (chosen) return;
    if (aButtonName == "ResumeButton") {
        EndPause();
        Interface::SetPanelActive("PausePanel", false);
        Interface::SetPanelActive("GamePanel", true);
    } else if (aButtonName == "QuitButton") {
        Audio::StopAllMusic();
        EndPause();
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
