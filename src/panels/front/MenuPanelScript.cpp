/*
 * Runs the title menu: InitializeSpecific hides the children and shuts out the phone, Sequence
 * brings the parts in on a timer, and SkipSequence lets the phone in. Mouse and phone choices meet
 * in OnButton. HandlePlayButton picks what to show from the master and the connected users, both
 * in the intro and whenever a phone comes or goes.
 */
#include "panels/front/MenuPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "framework/flow/GameMode.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/localization/ZLocalization.h"
#include "panels/PanelParts.h"

namespace palisk {

REGISTER_CLASS(MenuPanelScript, AirConsolePanelScript);

void MenuPanelScript::InitializeSpecific() {
    sequenceSkip = false;  // only the intro brings the children in
    Audio::StopAllMusic();
    if (!Audio::IsMusicPlaying("MainTheme")) Audio::PlayMusic("MainTheme");
    SetText("SmallprintText", ZLocalization::Get("SmallprintText"));
    SetText("VersionText", ZLocalization::Get("VersionText") + " " + Game::details.version);
    if (GameMode::gameModeData) GameMode::gameModeData->Reset();
    ShowChildren(false);
    allowInput = false;
}

Routine MenuPanelScript::Sequence() {
    Show("Background");
    Show("BlackOverlay");
    co_await Seconds(1);
    Hide("BlackOverlay");
    Interface::Fade("FadeFromBlackMenu");
    co_await Seconds(1);
    Play("Logo");
    Audio::PlaySFX("Interface/Logo", 0.5f);
    co_await Seconds(1.75f);
    Audio::PlaySFX("Interface/Resume", 0.5f);
    co_await Seconds(0.1f);
    // The start button and the notices come in here, according to who is connected at this moment.
    HandlePlayButton();
    co_await Seconds(0.25f);
    for (const char* part : {"VersionText", "SmallprintText", "Branding"}) Play(part);
    co_await EndOfFrame();
    // The intro ends through the same method as a skip, since that is the only place where
    // allowInput becomes true.
    SkipSequence();
}

void MenuPanelScript::SkipSequence() {
    LogStep("SkipSequence().");
    allowInput = true;
    EndSequence();
}

void MenuPanelScript::HandlePlayButton() {
    // Has to run first, as it writes the text and its result steers the rest. A named master with
    // users gives the waiting text and the start button; a named master without users gives the
    // status text and no start button; no named master gives the start button alone.
    const bool named = ShowWaitingForMaster(Object(), masterUser.get());
    const bool deserted = named && !hasUsers;
    Show("WaitingForPlayers", named && hasUsers);
    Show("Status", deserted);
    deserted ? Hide("StartGameButton") : Play("StartGameButton");
}

void MenuPanelScript::AirConsoleInput() {
    if (!allowInput) return;
    const std::string choice = MasterChoice();
    // The phone's words are mapped to button names, so both routes share the code in OnButton.
    if (choice == "normal") OnButton("StartGameButton");
    if (choice == "zombie") OnButton("ZombieModeButton");
}

void MenuPanelScript::OnButton(const std::string& aButtonName) {
    PanelScript::OnButton(aButtonName);
    if (aButtonName == "StartGameButton") {
        Audio::PlaySFX("Interface/Select");
        Audio::PlaySFX("Interface/StartGame");
        Interface::Fade("FadeFromWhite");
        Interface::Missions();
    } else if (aButtonName == "ZombieModeButton") {
        Audio::PlaySFX("Interface/Disabled");
        Interface::Fade("FadeFromBlack");
    } else if (aButtonName == "ApplicationQuit") {
        // The fullscreen button is kept from PressOptionButton, so here it neither switches the
        // screen nor plays the select sound.
        Game::Quit();
    } else if (aButtonName != "FullscreenButton") {
        PressOptionButton(aButtonName);
    }
}

}  // namespace palisk
