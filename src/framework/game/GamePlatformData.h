#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace palisk {

/// Every platform branch of the game goes by this record. It is detected at start-up, except in the editor.
class GamePlatformData {
public:
    enum class SupportedPlatforms { Standalone, WebGL, Android, iOS, Unknown };
    enum class LogTypes { Normal, BrowserConsole, Off };
    enum class TargetResolution { _360p, _480p, _640p, _720p, _768p, _900p, _1080p };

    bool autoDetect = false;
    SupportedPlatforms currentPlatform = SupportedPlatforms::Standalone;
    bool isMobile = false;
    LogTypes logType = LogTypes::Normal;
    std::string startResolution;                                   // "1920x1080"
    TargetResolution targetResolution = TargetResolution::_1080p;  // render height on mobile platforms

    void Initialize();

    /// True for the shipped player of that platform, and never in the editor.
    bool IsPlayer(SupportedPlatforms wanted) const { return !Application::isEditor && currentPlatform == wanted; }
    bool IsWebPlayer() const { return IsPlayer(SupportedPlatforms::WebGL); }

    Resolution SourceResolution() const { return sourceResolution; }
    void SetSourceResolution(Resolution resolution);

    /// On a mobile platform, asks for a render resolution and goes back if it has not taken after three checks.
    void SetResolution(TargetResolution target);
    void SetResolution() { SetResolution(targetResolution); }
    /// One of those checks.
    void ResetResolution();

private:
    Routine HoldForResetResolution();

    Resolution sourceResolution;
    int resolutionCounter = 0;
    RoutineHandle coroutine;
    int targetWidth = 0;
    int targetHeight = 0;
};
REFLECT_ENUM(GamePlatformData::SupportedPlatforms, Standalone, WebGL, Android, iOS, Unknown);
REFLECT_ENUM(GamePlatformData::LogTypes, Normal, BrowserConsole, Off);
REFLECT_ENUM(GamePlatformData::TargetResolution, _360p, _480p, _640p, _720p, _768p, _900p, _1080p);
REFLECT(GamePlatformData, autoDetect, currentPlatform, isMobile, logType, startResolution, targetResolution);

}  // namespace palisk
