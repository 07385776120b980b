/*
 * Brings a page's children in a tenth of a second apart, then finishes through SkipSequence, which
 * shows them all, so a full intro and a skipped one end alike.
 */
#include "panels/front/PagePanels.h"

#include "camera_audio/audio/Audio.h"
#include "framework/interface/Interface.h"
#include "panels/PanelParts.h"

namespace palisk {

REGISTER_CLASS(HelpPanelScript, PanelScript);
REGISTER_CLASS(CreditsPanelScript, PanelScript);

Routine BuildUpPanelScript::Sequence() {
    for (int i = 0; i < Object()->ChildCount(); ++i) {
        Interface::PlayZTweens(Object()->Child(i));
        co_await Seconds(0.1f);
    }
    SkipSequence();
}

void BuildUpPanelScript::SkipSequence() {
    LogStep("SkipSequence().");
    ShowChildren(true);
    EndSequence();
}

Routine MenuPageScript::Sequence() {
    // The children were hidden at the start; this one is shown ahead of the others' turn.
    Show("Clouds");
    co_await BuildUpPanelScript::Sequence();
}

void MenuPageScript::OnButton(const std::string& aButtonName) {
    PanelScript::OnButton(aButtonName);
    if (aButtonName == "BackButton") {
        Interface::SetPanelActive("MenuPanel", true);
        // Goes by the object's own name, so one method serves both pages.
        Interface::Dismiss(Object()->name);
        Audio::PlaySFX("Interface/Back");
    } else if (aButtonName == "BrandingButton") {
        PressOptionButton(aButtonName);
    }
}

}  // namespace palisk
