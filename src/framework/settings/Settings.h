#pragma once

#include "framework/settings/SettingsData.h"

namespace palisk {

/// The settings in use. Change a value through its section's setter, then Save.
class Settings {
public:
    static constexpr std::string_view kFileNameTag = "Settings";

    static inline SettingsData settingsData;
    static constexpr GameSpecificsData& gameSpecifics = settingsData.gameSpecifics;
    static constexpr ControlsData& controls = settingsData.controls;
    static constexpr AudioGameData& audio = settingsData.audio;
    static constexpr VideoData& video = settingsData.video;
    static constexpr GraphicsData& graphics = settingsData.graphics;

    /// Applies the root scene's record, then the saved one unless its `loadSave` is off.
    static const SettingsData& Initialize(const SettingsData& fromScene);
    /// Makes the record the one in use and applies every value.
    static void Store(const SettingsData& record = settingsData);

    static SettingsData Load();
    /// The record if this version of the game wrote it; else the defaults, which are saved.
    static SettingsData LoadCheck(SettingsData record, bool store = false);
    /// Stamps the record with the game's version. The file never has the developer switches on.
    static SettingsData& Save(SettingsData& record = settingsData);
    static void Delete();
};

}  // namespace palisk
