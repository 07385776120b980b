/*
 * Shows the numbered comments on a timer while the game runs on beneath: one second of delay and
 * eight times two seconds make 17 in all. The end of the timer and the skip button both leave
 * through SkipSequence, which also switches the tutorials setting off.
 */
#include "panels/game/TutorialPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "framework/flow/ChallengeData.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/localization/ZLocalization.h"
#include "framework/settings/Settings.h"

namespace palisk {

REGISTER_CLASS(TutorialPanelScript, PanelScript);

namespace {
constexpr int kComments = 8;
constexpr float kCommentTime = 2;  // seconds
}  // namespace

void TutorialPanelScript::InitializeSpecific() {
    sequenceSkip = false;
    Hide("Comment");
    Hide("SkipButton");
}

Routine TutorialPanelScript::Sequence() {
    co_await Seconds(1);
    for (int number = 1; number <= kComments; ++number) {
        // The first pass looks up "Tutorial1Text", the last "Tutorial8Text".
        ShowComment(ZLocalization::Get(fmt::format("Tutorial{}Text", number)));
        // Played once, with the first comment; later comments leave the button standing.
        if (number == 1) Play("SkipButton");
        co_await Seconds(kCommentTime);
    }
    SkipSequence();
}

void TutorialPanelScript::ShowComment(std::string text) {
    SetText("Comment/Text", std::move(text));
    Play("Comment");
    Audio::PlaySFX("Interface/Whoosh");
}

void TutorialPanelScript::SkipSequence() {
    LogStep("SkipSequence().");
    if (sequenceSkip) Audio::PlaySFX("Interface/Select");
    EndSequence();
    Settings::gameSpecifics.Tutorials = false;
    // Play goes on under the comments, so it may have been paused or have ended since they began.
    const bool over = Challenges::challengeData && Challenges::challengeData->state == Challenges::States::Finished;
    // During a pause the game panel must stay away from the pause panel, whose resume brings it up
    // anyway. Without challenge data the game counts as not over, and the panel is shown.
    if (!over && !Game::state.paused) Interface::SetPanelActive("GamePanel", true);
    Interface::Dismiss("TutorialPanel");
}

void TutorialPanelScript::OnButton(const std::string& aButtonName) {
    PanelScript::OnButton(aButtonName);
    if (aButtonName != "SkipButton") return;
    Audio::PlaySFX("Interface/Select");
    SkipSequence();
}

}  // namespace palisk
