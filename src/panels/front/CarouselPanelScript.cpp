/*
 * Turns key presses and phone input into the same three signals for Steer, which moves the
 * selection and presses the selected button. OnButton then deals with Back and branding itself and
 * hands the rest to the subclass's Press.
 */
#include "panels/front/CarouselPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "engine/input/Input.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "panels/PanelParts.h"

namespace palisk {

Routine CarouselPanelScript::Sequence() {
    co_await EndOfFrame();
    SkipSequence();
}

void CarouselPanelScript::OnFrame() {
    MasterPanelScript::OnFrame();
    // With phones in use the keyboard is ignored, so the two never steer together.
    if (Game::helpers.airConsoleEnabled || !IsRunning()) return;
    Steer(Input::GetKeyUp(Key::LeftArrow) || Input::GetKeyUp(Key::A),
          Input::GetKeyUp(Key::RightArrow) || Input::GetKeyUp(Key::D), Input::GetKeyUp(Key::Space));
}

void CarouselPanelScript::AirConsoleInput() {
    const bool press = MasterReleased("submit");
    Steer(MasterReleased("left"), MasterReleased("right"), press);
    // If submit and cancel come in the same frame, submit wins.
    if (!press && MasterReleased("cancel")) OnButton("BackButton");
}

void CarouselPanelScript::OnButton(const std::string& aButtonName) {
    MasterPanelScript::OnButton(aButtonName);
    if (aButtonName == "BackButton") {
        Audio::PlaySFX("Interface/Back");
        Interface::Fade("FadeFromBlackMenu");
        Interface::Menu();
    } else if (aButtonName == "BrandingButton") {
        PressOptionButton(aButtonName);
    } else {
        Press(aButtonName);
    }
}

void CarouselPanelScript::Steer(bool left, bool right, bool press) {
    if (left) {
        PreviousIndex();
    } else if (right) {
        NextIndex(false);
    }
    // Comes after the turn, so a press in the same frame acts on the newly selected button.
    if (press) OnButton(SelectedButton());
}

}  // namespace palisk
