#pragma once

#include "framework/capture/ScreenShotData.h"
#include "framework/managers/Manager.h"

namespace palisk {

/// The developers' screenshot tool: freezes the game and writes the main camera's view, with the interface over it,
/// as numbered PNG files of listed sizes. Shift+Tab steps through the modes.
class zScreenCapture : public Manager<zScreenCapture, Lifetime::Run> {
public:
    using Modes = ScreenCaptureModes;

    static inline Modes currentMode = Modes::Default;
    static inline bool isBusy = false;  // further captures are refused

    static void TakeCurrentModeScreenShot();
    /// One picture at the screen's size.
    static void TakeScreenShot() { TakeScreenShots(Modes::Default); }
    /// For iOS and Android, the sizes of the asset "Data/" + the mode's name, or of the one given.
    static void TakeScreenShots(Modes mode) { TakeScreenShots(mode, ToString(mode)); }
    static void TakeScreenShots(Modes mode, const std::string& asset) { TakeScreenShots(mode, "Data/", asset); }
    static void TakeScreenShots(Modes mode, const std::string& assetFolder, const std::string& asset);
    static Routine TakeAllMobileScreenShots();

    /// Ends in "/"; the folder is made.
    static std::string GetScreenShotPath(Modes mode = Modes::Default, std::string_view tag = "");
    static std::string GetFileName(std::string_view folder = "", std::string_view tag = "", bool unique = false);

private:
    static Routine Capture(std::shared_ptr<MultipleScreenShotData> set);

    void OnFrame() override;
    void OnManagerDestroy() override { isBusy = false; }

    float showCurrentModeDuration = 0;  // real seconds left
};

}  // namespace palisk
