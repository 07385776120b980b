#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

struct GameDetailsData {
    enum class DevelopmentVersions { Prototype, Alpha, Beta, RC, Release };

    std::string name = "Game Name";  // its letters and digits name the title's start class and its save files
    std::string version = "0.0.1";   // a change discards the saved settings and profile
    int buildNumber = 1;             // a rise discards the players' stored progress
    DevelopmentVersions developmentVersion = DevelopmentVersions::Alpha;
    bool saveLoad = false;
    bool persistantPath = false;
    std::string userDataFolderName = "User";
    std::string dataPath;  // worked out at start-up
    bool userOverwriteIfNew = true;
    bool settingsOverwriteIfNew = true;
    bool showIngamePerformance = true;
    std::vector<std::string> newFeatures;

    void Initialize();
};
REFLECT_ENUM(GameDetailsData::DevelopmentVersions, Prototype, Alpha, Beta, RC, Release);
REFLECT(GameDetailsData, name, version, buildNumber, developmentVersion, saveLoad, persistantPath, userDataFolderName,
        dataPath, userOverwriteIfNew, settingsOverwriteIfNew, showIngamePerformance, newFeatures);

}  // namespace palisk
