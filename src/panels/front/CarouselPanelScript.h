#pragma once

#include "panels/MasterPanelScript.h"

namespace palisk {

/// A row of buttons with one selected. The master phone turns it, presses that button or goes back; without phones the
/// arrow keys, A, D and Space turn and press.
class CarouselPanelScript : public MasterPanelScript {
public:
    /// Both wrap round, unless told to stop.
    virtual void NextIndex(bool aStopAtEnd) = 0;
    virtual void PreviousIndex() = 0;

    void OnButton(const std::string& aButtonName) final;
    using PanelScript::OnButton;

protected:
    /// Any button but Back, which leads to the title menu, and the branding link.
    virtual void Press(const std::string& aButtonName) = 0;
    virtual Ref<SceneObject> SelectedButton() const = 0;

    /// Lasts one frame.
    Routine Sequence() override;
    void OnFrame() override;
    void AirConsoleInput() override;

private:
    void Steer(bool left, bool right, bool press);
};

}  // namespace palisk
