#include "framework/interface/FadePanelScript.h"

namespace palisk {

REGISTER_CLASS(FadePanelScript, PanelScript);

namespace {
constexpr float kHold = 0.3f;  // real seconds for which the end of a fade stays on the screen
}

void FadePanelScript::Fade(const std::string& aFadeName, std::function<void()> aDelegate) {
    player.Play(Object(), aFadeName, std::move(aDelegate));
}

void FadePanelScript::DeactivateAllFades() { player.Clear(Object()); }

void FadePanelScript::OnFrame() {
    if (!player.Step()) return;
    Object()->SetActive(true);  // the delegate may have hidden every panel
    Run(HoldAndClear());
}

Routine FadePanelScript::HoldAndClear() {
    co_await RealSeconds(kHold);
    DeactivateAllFades();
}

}  // namespace palisk
