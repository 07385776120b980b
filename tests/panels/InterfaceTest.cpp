/*
 * Tests the interface around the races on a rig of panels: switching, fades, the title menu, the
 * loader, the parental gate, links and the canvas camera. A test opens a panel, lets its intro
 * run, then clicks or sends a choice and looks at what is shown, at the current panel or at the
 * log. The waiting matters, because buttons and phones are not heard before a panel is ready.
 */
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "framework/branding/Branding.h"
#include "framework/flow/AssetBundles.h"
#include "framework/flow/GameMode.h"
#include "framework/game/Game.h"
#include "framework/settings/Settings.h"
#include "panels/PanelRig.h"

namespace palisk::test {
namespace {

using FrontEnd = PanelRig;

TEST_F(FrontEnd, HidingRestoresThePreviousPanelAndAnUnknownNameChangesNothing) {
    Interface::SetPanelActive("HelpPanel", true);
    Interface::SetPanelActive("CreditsPanel", true);
    // There is no such panel, so the request is logged and CreditsPanel stays current.
    Interface::SetPanelActive("Players", true);
    EXPECT_EQ(Interface::instance->currentPanel, "CreditsPanel");
    // Names a panel that is not showing, and the hiding still steps back from CreditsPanel to
    // HelpPanel.
    Interface::SetPanelActive("LoaderPanel", false);
    EXPECT_EQ(Interface::instance->currentPanel, "HelpPanel");
    EXPECT_EQ(CountLogged("Players cannot be found"), 1);
}

TEST_F(FrontEnd, EveryFadeReportsItsEndOnce) {
    std::string ended;
    Interface::Fade("FadeToBlack", [&] { ended += "cut "; });
    Interface::Fade("Nonsense", [&] { ended += "never "; });
    // Starting this fade cuts the first one short, and the first reports its end at once, before
    // any frame has run. The unknown name in between never reports.
    Interface::Fade("FadeToBlack", [&] {
        ended += "outer ";
        // A new fade begun from inside the callback must survive the end of the outer one, so the
        // fade panel may not be hidden until this one is over too.
        Interface::Fade("FadeFromBlackStart", [&] { ended += "inner"; });
    });
    EXPECT_EQ(ended, "cut ");
    RunSeconds(1);
    EXPECT_TRUE(IsShown("FadePanel/FadeFromBlackStart"));
    RunSeconds(1);
    EXPECT_EQ(ended, "cut outer inner");
    EXPECT_FALSE(IsShown("FadePanel"));
}

TEST_F(FrontEnd, AHideAndShowInOneFrameLeavesTheButtonsUnhookedUntilTheNextShowing) {
    const auto backPresses = [] { return CountLogged("[CreditsPanelScript] OnButton(). Button was BackButton"); };
    // All three calls fall in one frame, so the trigger of the first showing still exists when the
    // last one wants to hook up the buttons.
    for (const bool shown : {true, false, true}) Interface::SetPanelActive("CreditsPanel", shown);
    RunSeconds(2);
    Click("CreditsPanel/BackButton");
    EXPECT_EQ(backPresses(), 0) << "the old trigger, not yet destroyed, stopped the hooking";
    EXPECT_TRUE(IsShown("CreditsPanel"));

    Interface::SetPanelActive("CreditsPanel", false);
    // One frame between hiding and showing lets the old trigger be destroyed, and the buttons then
    // work.
    RunFrames(1);
    Interface::SetPanelActive("CreditsPanel", true);
    RunSeconds(2);
    Click("CreditsPanel/BackButton");
    EXPECT_EQ(backPresses(), 1);
    EXPECT_FALSE(IsShown("CreditsPanel"));
    Tap(Key::Escape);
    EXPECT_TRUE(Application::QuitRequested()) << "the title menu is current again";
}

TEST_F(FrontEnd, MenuHearsOnlyTheMasterAndOnlyAfterItsIntro) {
    Panel("MenuPanel")->sequenceSkip = Panel("MenuPanel")->sequenceRanOnce = true;
    Interface::Menu();
    // Comes before the intro is over and must be lost, or the menu would already be gone at the
    // checks below.
    Choose(master, "submit", "normal");
    RunSeconds(4.2f);
    EXPECT_EQ(second.View(), "Menu");
    EXPECT_EQ(At("MenuPanel/WaitingForPlayers/Text")->GetComponent<Label>()->text, "Waiting for\nAnn");
    Choose(second, "submit", "normal");
    EXPECT_TRUE(IsShown("MenuPanel/Logo"));
    Choose(master, "submit", "normal");
    EXPECT_FALSE(IsShown("MenuPanel"));
}

TEST_F(FrontEnd, MenuButtonsStepTheQualityAndOpenTheHelp) {
    Interface::Menu();
    RunSeconds(5);
    for (const char* caption : {"Quality: high", "Quality: low", "Quality: medium"}) {
        Click("MenuPanel/Branding/QualityToggleButton");
        EXPECT_EQ(At("MenuPanel/Branding/QualityToggleButton/Text")->GetComponent<Label>()->text, caption);
    }
    Click("MenuPanel/Branding/HelpButton");
    EXPECT_EQ(Interface::instance->currentPanel, "HelpPanel");
    EXPECT_FALSE(IsShown("MenuPanel"));
}

// Loads twice, since the bar, the tips and the start of the mission must begin afresh. The bundles
// are reported as done from the beginning, so the scene alone is what holds the loader back.
TEST_F(FrontEnd, LoaderWaitsForTheSceneOnEveryLoadAndCannotBeSkipped) {
    for (int load = 1; load <= 2; ++load) {
        GameMode::gameModeData->isSceneReady = false;
        AssetBundles::state = AssetBundles::States::Done;
        Interface::Loader();
        // On the second load this also shows that the bar's old length has been cleared.
        EXPECT_EQ(At("LoaderPanel/LoadingBar/Fill")->LocalScale().x, 0);
        AssetBundles::OnProgress(0.5f);
        // The key press must not skip the wait: four seconds later the bar still stands at half.
        Tap(Key::Return);
        RunSeconds(4);
        EXPECT_EQ(At("LoaderPanel/LoadingBar/Fill")->LocalScale().x, 0.5f);
        EXPECT_EQ(second.View(), "GameLoader");
        for (int press = 0; press < 11; ++press) Click("LoaderPanel/Logo/NextTipButton");
        EXPECT_TRUE(IsShown("LoaderPanel/Tips/Tip (2)"));
        // Each load starts the mission once, and not before its scene is ready: during the second
        // load the count is still 1.
        EXPECT_EQ(mission->starts, load - 1);

        GameMode::gameModeData->isSceneReady = true;
        RunSeconds(2);
        EXPECT_EQ(mission->starts, load);
        EXPECT_FALSE(IsShown("LoaderPanel"));
    }
}

TEST_F(FrontEnd, ParentalGateFollowsTheLinkOnlyForTheRightAnswer) {
    const auto caption = [](Ref<SceneObject> button) { return button->Require("Text")->GetComponent<Label>()->text; };
    int opened = 0;
    // These are the right answers in the order in which the gate asks its questions, so the list
    // cannot be reordered. Odd ones are pressed; for even ones a wrong button is.
    for (const int answer : {17, 12, 13, 7, 18, 9, 17}) {
        Interface::SetPanelActive("ParentalPanel", true);
        RunSeconds(1);
        const auto buttons = At("ParentalPanel/Window/AnswerButtons")->Children();
        // The right answer must be on exactly one button, so that any other button is surely
        // wrong.
        ASSERT_EQ(std::ranges::count(buttons, std::to_string(answer), caption), 1);
        const bool right = answer % 2 == 1;
        // For 17 this finds the button that says 17; for 12 it finds the first that says something
        // else, and the count of opened links stays as it was.
        const auto chosen = *std::ranges::find_if(
            buttons, [&](auto button) { return (caption(button) == std::to_string(answer)) == right; });
        Click("ParentalPanel/Window/AnswerButtons/" + chosen->name);
        EXPECT_FALSE(IsShown("ParentalPanel"));
        EXPECT_EQ(CountLogged("OpenURL called"), opened += right);
    }
}

TEST_F(FrontEnd, OnlyWebLinksAreOpened) {
    // Links are switched on, so it is the kind of address that gets this one refused.
    Branding::Store({.clickableLinks = true});
    Interface::OpenURL("file:///etc/hosts.allow");
    EXPECT_EQ(CountLogged("could not open: file:"), 1);
}

TEST_F(FrontEnd, TheServiceBarShortensTheCanvasCamera) {
    Game::helpers.overrideUIBar = true;
    Game::helpers.UIBarSize = 108;
    Interface::instance->SetupCamera();
    // Measured after the camera is set up and before the bar is applied, to have the full height
    // for comparison. The bar of 108 must then take away a tenth, within one pixel.
    const float whole = Interface::instance->canvas->PixelArea().height;
    Interface::instance->UpdateMaxHeight("");
    EXPECT_NEAR(Interface::instance->canvas->PixelArea().height, whole * 0.9f, 1);
}

}  // namespace
}  // namespace palisk::test
