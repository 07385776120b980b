/*
 * Runs a challenge's briefing: preparation fills in the two texts while they are hidden, the
 * sequence then reveals them, and its closing fade leads to SkipSequence. The skip button takes
 * the same exit at once, so either way the end is announced before the panel is dismissed.
 */
#include "panels/game/CinematicPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "framework/flow/ChallengeData.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/localization/ZLocalization.h"

namespace palisk {

REGISTER_CLASS(CinematicPanelScript, AirConsolePanelScript);

void CinematicPanelScript::SetViews() { zAirConsole::instance->SetViews("GameAlternative"); }

void CinematicPanelScript::InitializeSpecific() {
    sequenceSkip = false;  // or one skipped briefing would end the next before anyone has subscribed to its end
    Show("SkipButton", !Game::helpers.airConsoleEnabled);
    const std::string name = Challenges::challengeData ? Challenges::challengeData->name : "";
    Hide("Header/Text");
    SetText("Header/Text", ZLocalization::Get(name + "HeaderText"));
    Hide("Description/Text");
    SetText("Description/Text", ZLocalization::Get(name + "CinematicText"));
    Audio::PlaySceneAudio(Audio::SceneAudio::Ambient);
}

Routine CinematicPanelScript::Sequence() {
    Play("BlackBackground");
    Play("Interlace");
    co_await Seconds(0.01f);
    // Started by its full path but stopped by the last part of it, "Decoding".
    Audio::PlaySFX("Interface/Decoding", 0.5f, -1);
    Play("Header/Text");
    Play("Description/Text");
    co_await Seconds(4);
    Audio::StopSFX("Decoding");
    co_await Seconds(1.5f);
    // The button goes 5.5 seconds after the texts appeared, five seconds before the fade begins.
    Hide("SkipButton");
    co_await Seconds(5);
    Interface::Fade("FadeToBlack", [self = Ref(this)] { self->SkipSequence(); });
}

void CinematicPanelScript::SkipSequence() {
    LogStep("SkipSequence().");
    PanelScript::SkipSequence();
    Interface::Dismiss("CinematicPanel");
}

void CinematicPanelScript::OnButton(const std::string& aButtonName) {
    PanelScript::OnButton(aButtonName);
    if (aButtonName != "SkipButton") return;
    Audio::PlaySFX("Interface/Select");
    SkipSequence();
}

void CinematicPanelScript::OnDisable() {
    AirConsolePanelScript::OnDisable();
    // Covers a panel that goes within the first four seconds, before Sequence has reached its own
    // stop.
    Audio::StopSFX("Decoding");
}

}  // namespace palisk
