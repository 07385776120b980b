#pragma once

#include "framework/interface/FadePlayer.h"
#include "framework/interface/PanelScript.h"

namespace palisk {

/// The full-screen fades, one to a child. Use it through Interface::Fade.
class FadePanelScript : public PanelScript {
public:
    void Fade(const std::string& aFadeName, std::function<void()> aDelegate);
    void DeactivateAllFades();

private:
    void OnFrame() override;
    Routine HoldAndClear();

    FadePlayer player;
};

}  // namespace palisk
