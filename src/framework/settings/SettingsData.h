/*
 * Groups the saved settings into plain records, whose initial values are the defaults that a new
 * file gets. SettingsData nests the sections, and reflection lists the fields, so that Settings
 * can check and apply a record by walking it.
 */
#pragma once

#include "camera_audio/audio/AudioGameData.h"
#include "framework/save/Data.h"
#include "framework/settings/GraphicsData.h"

namespace palisk {

struct GameSpecificsData {
    bool Tutorials = false;
    bool DebugMode = false;
    bool Cheats = false;
    std::string CheatText = "tulipbranch47";
    std::string Language = "English (US)";

    /// Switching one of these on starts its manager.
    void SetDebugMode(bool on);
    void SetCheats(bool on);
    void SetLanguage(std::string language);
};
REFLECT(GameSpecificsData, Tutorials, DebugMode, Cheats, CheatText, Language);

struct ControlsData {
    enum class ControlSchemes { Keyboard, Touch };

    ControlSchemes ControlScheme = ControlSchemes::Keyboard;
};
REFLECT_ENUM(ControlsData::ControlSchemes, Keyboard, Touch);
REFLECT(ControlsData, ControlScheme);

struct VideoData {
    bool HideUI = false;
    bool ScreenShake = true;
};
REFLECT(VideoData, HideUI, ScreenShake);

/// The content of the settings file.
struct SettingsData {
    // LoadCheck knows by this value that a record did not come from a save, since Save stamps the
    // game's version over it.
    static constexpr const char* kNeverSaved = "New";

    std::string version = kNeverSaved;
    // Read when a record is constructed; Settings::Initialize sets it again after storing a
    // record.
    Data::DataLocations dataLocation = Data::dataLocation;
    bool loadSave = true;
    GameSpecificsData gameSpecifics;
    ControlsData controls;
    AudioGameData audio;
    VideoData video;
    GraphicsData graphics;
};
REFLECT(SettingsData, version, dataLocation, loadSave, gameSpecifics, controls, audio, video, graphics);

}  // namespace palisk
