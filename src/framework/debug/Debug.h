#pragma once

#include <fmt/core.h>

#include <array>
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

/// The game's logging front; the platform record's `logType` silences or redirects all of it.
/// Lines read "[Class] Operation(). A sentence.", and each level takes a text or a format with its arguments.
namespace palisk::Debug {

bool EnableLogging();

void Log(std::string_view message, Ref<SceneObject> context = {});
void LogWarning(std::string_view message, Ref<SceneObject> context = {});
void LogError(std::string_view message, Ref<SceneObject> context = {});
void LogException(const std::exception& exception, Ref<SceneObject> context = {});

template <class First, class... Rest>
void Log(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Log(fmt::format(format, first, rest...));
}
template <class First, class... Rest>
void LogWarning(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    LogWarning(fmt::format(format, first, rest...));
}
template <class First, class... Rest>
void LogError(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    LogError(fmt::format(format, first, rest...));
}

/// The arguments of one "console.log" call, for the host of a web build to pass on to its page.
extern Event<const std::vector<std::string>&> OnBrowserConsole;
/// The text and two styles that show a line's coloured class name in a browser's console.
std::array<std::string, 3> ReformatForBrowserConsole(std::string_view message);

/// A line for a development view to show; players never see one.
struct Line {
    Vec3 start;
    Vec3 end;
    Color color;
    float duration;  // seconds
    bool depthTest;
};
extern Event<const Line&> OnDrawLine;
void DrawLine(Vec3 start, Vec3 end, Color color = kWhite, float duration = 0, bool depthTest = true);
void DrawRay(Vec3 start, Vec3 direction, Color color = kWhite, float duration = 0, bool depthTest = true);

/// Stops game time, in the editor only.
void Break();
/// Stops in the debugger, when one is attached.
void DebugBreak();
/// The developer console is the terminal's copy of the log.
bool DeveloperConsoleVisible();
void SetDeveloperConsoleVisible(bool visible);
void ClearDeveloperConsole();
bool IsDebugBuild();

}  // namespace palisk::Debug
