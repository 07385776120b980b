// Pages of the front end that are worked with the mouse; the phones keep the view that they have.
#pragma once

#include "framework/interface/PanelScript.h"

namespace palisk {

/// A panel whose intro brings its children in one after another.
class BuildUpPanelScript : public PanelScript {
public:
    void SkipSequence() override;

protected:
    void InitializeSpecific() override { ShowChildren(false); }
    Routine Sequence() override;
};

/// A page to read, with a way back to the title menu.
class MenuPageScript : public BuildUpPanelScript {
public:
    using PanelScript::OnButton;
    void OnButton(const std::string& aButtonName) override;

private:
    Routine Sequence() override;
};

class HelpPanelScript : public MenuPageScript {};
class CreditsPanelScript : public MenuPageScript {};

}  // namespace palisk
