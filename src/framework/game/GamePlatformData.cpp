/*
 * Records the display's size, works out the platform, and on mobile platforms asks for a lower
 * render resolution. SetResolution starts a routine on Game::script that calls ResetResolution
 * once a second. The checks share the target size and a counter, and end when the width has
 * changed or the last check has restored the source size.
 */
#include "framework/game/GamePlatformData.h"

#include "framework/debug/Debug.h"
#include "framework/game/GameScript.h"

namespace palisk {
namespace {

using Platforms = GamePlatformData::SupportedPlatforms;

constexpr std::string_view kCheckNames[] = {"ONCE.", "TWICE.", "THREE TIMES A LADY."};
// Counted in real seconds, so the checks go on while game time is stopped.
constexpr float kSecondsBetweenChecks = 1;

Platforms Detect() {
    switch (Application::platform) {
        case PlatformKind::Linux:
        case PlatformKind::Windows:
        case PlatformKind::Mac: return Platforms::Standalone;
        case PlatformKind::Android: return Platforms::Android;
        case PlatformKind::IOS: return Platforms::iOS;
        case PlatformKind::Web: return Platforms::WebGL;
    }
    return Platforms::Unknown;
}

/// "_720p" is 720 pixels high.
int HeightOf(GamePlatformData::TargetResolution target) { return std::stoi(ToString(target).substr(1)); }

void LogSize(std::string_view label, Resolution size) {
    Debug::LogError("{} Resolution {} {}", label, size.width, size.height);
}

}  // namespace

void GamePlatformData::Initialize() {
    SetSourceResolution(Screen::DisplayResolution());
    SetResolution();
    // In the editor the record keeps the platform it was given, so another platform's branches can
    // be tried there.
    autoDetect = !Application::isEditor;
    if (!autoDetect) return;
    currentPlatform = Detect();
    isMobile = currentPlatform == Platforms::Android || currentPlatform == Platforms::iOS;
}

void GamePlatformData::SetSourceResolution(Resolution resolution) {
    sourceResolution = resolution;
    startResolution = fmt::format("{}x{}", resolution.width, resolution.height);
}

void GamePlatformData::SetResolution(TargetResolution target) {
    if (!isMobile) return;
    resolutionCounter = 0;
    targetHeight = HeightOf(target);
    Debug::LogWarning("[GamePlatformData] SetResolution(). Setting the resolution to {}p.", targetHeight);
    // Keeps the display's shape: a 2160x1080 source at 720 gives 2 * 720 = 1440 wide. The casts
    // matter, as whole-number division would cut the ratio.
    targetWidth = int(float(sourceResolution.width) / float(sourceResolution.height) * float(targetHeight));
    LogSize("Target", {targetWidth, targetHeight});
    Screen::SetResolution(targetWidth, targetHeight, true);
    // A newer request replaces the checks of an older one, which would otherwise count towards the
    // same resolutionCounter.
    coroutine.Stop();
    coroutine = Game::script->Run(HoldForResetResolution());
}

Routine GamePlatformData::HoldForResetResolution() {
    for (std::string_view check : kCheckNames) {
        co_await RealSeconds(kSecondsBetweenChecks);
        Debug::LogWarning("[GameScript] HoldForResetResolution(). Checking resolution with possible revert - {}",
                          check);
        ResetResolution();
    }
}

void GamePlatformData::ResetResolution() {
    ++resolutionCounter;
    const Resolution current = Screen::CurrentResolution();
    LogSize("Source", sourceResolution);
    LogSize("Target", {targetWidth, targetHeight});
    LogSize("Current", current);
    Debug::LogError(std::string(40, '-'));
    LogSize("Current Screen", {Screen::Width(), Screen::Height()});
    LogSize("Current Display", Screen::DisplayResolution());
    LogSize("Current Rendering", current);

    // Only the width is compared, and with the source, not the target: a size the device has
    // rounded still counts as taken.
    if (current.width != sourceResolution.width) {
        Debug::LogWarning("[GamePlatformData] SetResolution(). Resolution was set. Stopping coroutine.");
        // Ends the routine that is calling this method, so the remaining checks are dropped.
        coroutine.Stop();
    } else if (resolutionCounter == std::ssize(kCheckNames)) {
        Debug::LogWarning(
            "[GamePlatformData] SetResolution(). Failed to set the resolution. This might be a device without hardware "
            "scaling!");
        Screen::SetResolution(sourceResolution.width, sourceResolution.height, true);
    }
}

}  // namespace palisk
