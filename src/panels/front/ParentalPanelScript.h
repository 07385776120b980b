#pragma once

#include "panels/front/PagePanels.h"

namespace palisk {

/// A sum in front of the outbound link: one try for each showing, and the next sum every time.
class ParentalPanelScript : public BuildUpPanelScript {
public:
    std::string buttonToProcessWhenDone = "BrandingButton";

    using PanelScript::OnButton;
    void OnButton(const std::string& aButtonName) override;

private:
    void InitializeSpecific() override;
    void Answer(Ref<SceneObject> button);
    void Close();

    int theSumIndex = -1;
    int theAnswer = 0;
};

}  // namespace palisk
