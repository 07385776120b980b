#pragma once

#include "controller/panels/AirConsolePanelScript.h"

namespace palisk {

/// Covers every scene load: presents the incoming challenge, waits for its scene and an advert, and then starts it.
class LoaderPanelScript : public AirConsolePanelScript {
public:
    int tipIndex = 1;  // of the tip on show, from 1

    /// A number without a child shows no tip.
    void ShowTip();
    void ShowProgress(float aProgress);

    void SkipSequence() override;
    using PanelScript::OnButton;
    void OnButton(const std::string& aButtonName) override;

private:
    /// A load cannot be skipped, and reads no phone.
    void OnFrame() override {}
    void InitializeSpecific() override;
    void ShutDownSpecific() override;
    Routine Sequence() override;
    void SetViews() override;

    void ShowDetails();
    static Routine IsDownloadDone();
    static Routine IsSceneReady();
    static Routine IsAdDone();
};

}  // namespace palisk
