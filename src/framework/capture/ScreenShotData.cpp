/*
 * Fills screenshot records from the current screen and gives a whole set its save paths through
 * `zScreenCapture`.
 */
#include "framework/capture/ScreenShotData.h"

#include "engine/platform/Screen.h"
#include "framework/capture/zScreenCapture.h"

namespace palisk {

REGISTER_CLASS(MultipleScreenShotData, Asset, folderName, uniqueFolderNamePerResolution, orientation, screenShotData);

void ScreenShotData::Initialize() {
    *this = {.name = "Default",
             .width = Screen::Width(),
             .height = Screen::Height(),
             .path = zScreenCapture::GetScreenShotPath()};
}

std::shared_ptr<MultipleScreenShotData> MultipleScreenShotData::CreateInstance(std::vector<ScreenShotData> shots) {
    auto set = std::make_shared<MultipleScreenShotData>();
    set->screenShotData = std::move(shots);
    return set;
}

void MultipleScreenShotData::UpdatePaths(ScreenCaptureModes mode, bool useTag) {
    for (ScreenShotData& shot : screenShotData) {
        // The shot's tag enters the path only when both the caller and the set ask for it;
        // otherwise an empty tag is passed.
        shot.path = zScreenCapture::GetScreenShotPath(mode, useTag && uniqueFolderNamePerResolution ? shot.Tag() : "");
    }
}

}  // namespace palisk
