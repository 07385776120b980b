/*
 * Asks a sum before it lets a button through. InitializeSpecific picks the sum and captions the
 * buttons, and Answer compares the pressed caption with theAnswer. A right answer sends
 * buttonToProcessWhenDone back through OnButton, while a wrong one closes the panel just as the
 * close buttons do.
 */
#include "panels/front/ParentalPanelScript.h"

#include <numeric>

#include "camera_audio/audio/Audio.h"
#include "engine/ui/Label.h"
#include "framework/debug/Debug.h"
#include "framework/extensions/ListExtensions.h"
#include "framework/interface/Interface.h"
#include "panels/PanelParts.h"

namespace palisk {

REGISTER_CLASS(ParentalPanelScript, PanelScript, buttonToProcessWhenDone);

namespace {

struct Sum {
    const char* question;
    int answer;
};
constexpr Sum kSums[] = {{"9 + 8 = ?", 17}, {"3 × 4 = ?", 12}, {"21 − 8 = ?", 13},
                         {"42 ÷ 6 = ?", 7}, {"6 × 3 = ?", 18}, {"23 − 14 = ?", 9}};
// No answer in kSums may exceed this, or the right option could stand out as the only one above
// the range.
constexpr int kHighestOption = 19;
constexpr int kOptions = 5;
constexpr const char* kAnswerButtons = "Window/AnswerButtons";
constexpr std::string_view kCloseButtons[] = {"CancelButton", "BackButton", "BackgroundButton", "CloseButton"};

std::vector<int> OptionsWith(int answer) {
    std::vector<int> options(kHighestOption);
    std::iota(options.begin(), options.end(), 1);
    ListExtensions::Shuffle(options);
    options.resize(kOptions);
    // An answer missing from the first five replaces one of them, so all stay different: for 17,
    // {4, 9, 2, 15, 11} becomes {17, 9, 2, 15, 11}. The second shuffle keeps it from standing
    // first each time.
    if (std::ranges::count(options, answer) == 0) options.front() = answer;
    ListExtensions::Shuffle(options);
    return options;
}

std::string& CaptionOf(Ref<SceneObject> button) { return button->Require("Text")->GetComponent<Label>()->text; }

}  // namespace

void ParentalPanelScript::InitializeSpecific() {
    // Moves on with each opening and wraps after the last sum, from 5 to 0.
    theSumIndex = (theSumIndex + 1) % std::ssize(kSums);
    theAnswer = kSums[theSumIndex].answer;
    SetText("Window/Sum", kSums[theSumIndex].question);
    const std::vector<int> options = OptionsWith(theAnswer);
    for (int i = 0; i < kOptions; ++i) CaptionOf(Child(kAnswerButtons)->Child(i)) = std::to_string(options[i]);
    ShowChildren(false);
}

void ParentalPanelScript::OnButton(const std::string& aButtonName) {
    PanelScript::OnButton(aButtonName);
    if (aButtonName.starts_with("AnswerButton")) {
        Answer(Child(kAnswerButtons)->Require(aButtonName));
    } else if (std::ranges::count(kCloseButtons, aButtonName) > 0) {
        Close();
    } else if (aButtonName == "BrandingButton") {
        PressOptionButton(aButtonName);
    }
}

void ParentalPanelScript::Answer(Ref<SceneObject> button) {
    // Compares text, so captions must stay plain digits as InitializeSpecific writes them.
    const bool right = CaptionOf(button) == std::to_string(theAnswer);
    Debug::Log(right ? "Correct!" : "Wrong!");
    if (!right) return Close();
    // The panel is switched off before the stored button is acted on, and without the back sound
    // of Close.
    Interface::SetPanelActive("ParentalPanel", false);
    OnButton(buttonToProcessWhenDone);
}

void ParentalPanelScript::Close() {
    Interface::SetPanelActive("ParentalPanel", false);
    Audio::PlaySFX("Interface/Back");
}

}  // namespace palisk
