#pragma once

#include "framework/interface/PanelScript.h"

namespace palisk {

/// Tells the players that they missed the challenge's time to beat.
class TooSlowPanelScript : public PanelScript {
public:
    bool showDetails = false;  // the two times

    void SkipSequence() override;
    void OnButton(const std::string& aButtonName) override;
    using PanelScript::OnButton;

private:
    void InitializeSpecific() override;
    Routine Sequence() override;

    /// The children that the intro shows.
    std::vector<Ref<SceneObject>> Elements() const;
};

}  // namespace palisk
