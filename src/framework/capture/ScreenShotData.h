#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

enum class ScreenCaptureModes { Default, iOS, Android, AllMobile };
REFLECT_ENUM(ScreenCaptureModes, Default, iOS, Android, AllMobile);

/// One picture to take.
struct ScreenShotData {
    enum class Orientation { Landscape, Portrait };

    std::string name;
    int width = 0;  // pixels
    int height = 0;
    Orientation orientation = Orientation::Landscape;
    int upscale = 1;
    std::string path;      // the folder, ending in "/"
    std::string fileName;  // set when it is written

    /// The screen's own size, into the default folder.
    void Initialize();
    /// "1920x1080"
    std::string Tag() const { return std::to_string(width) + "x" + std::to_string(height); }
};
REFLECT_ENUM(ScreenShotData::Orientation, Landscape, Portrait);
REFLECT(ScreenShotData, name, width, height, orientation, upscale, path, fileName);

class MultipleScreenShotData : public Asset {
public:
    std::string folderName;
    bool uniqueFolderNamePerResolution = false;
    ScreenShotData::Orientation orientation = ScreenShotData::Orientation::Landscape;
    std::vector<ScreenShotData> screenShotData;

    static std::shared_ptr<MultipleScreenShotData> CreateInstance(std::vector<ScreenShotData> shots = {});
    /// Gives each record the mode's folder, or its size's folder in there.
    void UpdatePaths(ScreenCaptureModes mode, bool useTag);
};

}  // namespace palisk
