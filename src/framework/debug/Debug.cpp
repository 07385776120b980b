/*
 * Sends log lines to the engine's log or, in a web player set to BrowserConsole, to the listeners
 * of OnBrowserConsole. The three levels meet in Write, which drops the line when logging is off.
 * DrawLine obeys the same switch, while Break and DebugBreak do not look at it.
 */
#include "framework/debug/Debug.h"

#include <csignal>
#include <cstdio>

#include "framework/game/Game.h"

namespace palisk::Debug {
namespace {

using Level = Log::Level;
using LogTypes = GamePlatformData::LogTypes;

constexpr std::size_t kHexColorLength = 6;

bool consoleVisible = false;

// In a browser's console each %c applies the style given by the next argument. Warnings and errors
// are coloured as a whole; only an Info line is searched for a colour mark.
std::vector<std::string> ConsoleArguments(Level level, std::string_view message) {
    if (level != Level::Info) {
        return {"%c" + std::string(message), level == Level::Warning ? "color: #e4b000;" : "color: #FF0000;"};
    }
    if (!Contains(message, "<color=")) return {std::string(message)};
    const auto texts = ReformatForBrowserConsole(message);
    return {texts.begin(), texts.end()};
}

void WriteToEngine(Level level, std::string_view message, Ref<SceneObject> context) {
    // The text may be a view of a temporary string, which lives until this call ends. Kept in a
    // variable first, the view would dangle.
    Log::Write(level, context ? fmt::format("{} ({})", message, context->Path()) : message);
}

void Write(Level level, std::string_view message, Ref<SceneObject> context) {
    if (!EnableLogging()) return;
    if (Game::platform.IsWebPlayer() && Game::platform.logType == LogTypes::BrowserConsole) {
        OnBrowserConsole(ConsoleArguments(level, message));
    } else {
        WriteToEngine(level, message, context);
    }
}

}  // namespace

Event<const std::vector<std::string>&> OnBrowserConsole;
Event<const Line&> OnDrawLine;

bool EnableLogging() { return Game::platform.logType != LogTypes::Off; }

void Log(std::string_view message, Ref<SceneObject> context) { Write(Level::Info, message, context); }

void LogWarning(std::string_view message, Ref<SceneObject> context) { Write(Level::Warning, message, context); }

void LogError(std::string_view message, Ref<SceneObject> context) { Write(Level::Error, message, context); }

// Goes to the engine's log even when the other lines go to the browser's console.
void LogException(const std::exception& exception, Ref<SceneObject> context) {
    if (EnableLogging()) WriteToEngine(Level::Error, exception.what(), context);
}

// For the name Game marked with the colour 00ff00 and followed by "Ready.", the text is
// "[%cGame%c] Ready." and the first style is "color: #00ff00;". The second style ends the colour
// after the name.
std::array<std::string, 3> ReformatForBrowserConsole(std::string_view message) {
    // A missing mark gives npos, which the + 1 turns into the start of the message.
    const std::string_view marked = message.substr(message.find('>') + 1);
    const std::string_view name = marked.substr(0, marked.find('<'));
    const std::string_view color = message.substr(message.rfind('#') + 1, kHexColorLength);
    const std::string_view rest = message.substr(message.rfind(']') + 1);
    return {fmt::format("[%c{}%c] {}", name, rest), fmt::format("color: #{};", color), "''"};
}

void DrawLine(Vec3 start, Vec3 end, Color color, float duration, bool depthTest) {
    if (EnableLogging()) OnDrawLine({start, end, color, duration, depthTest});
}

// The direction is not normalised: its length is the length of the line.
void DrawRay(Vec3 start, Vec3 direction, Color color, float duration, bool depthTest) {
    DrawLine(start, start + direction, color, duration, depthTest);
}

void Break() {
    if (Application::isEditor) Time::SetScale(0);
}

void DebugBreak() {
    // A debugger still stops on an ignored signal; without one the game goes on.
    const auto handler = std::signal(SIGTRAP, SIG_IGN);
    std::raise(SIGTRAP);
    std::signal(SIGTRAP, handler);
}

bool DeveloperConsoleVisible() { return consoleVisible; }

void SetDeveloperConsoleVisible(bool visible) {
    consoleVisible = visible;
    Log::SetEcho(visible);
}

void ClearDeveloperConsole() {
    // These escape codes clear the terminal and move its cursor to the top left corner.
    if (consoleVisible) std::fputs("\033[2J\033[H", stderr);
}

// GCC and Clang define __OPTIMIZE__ when they optimise, so an optimised build counts as a debug
// build only in the editor.
bool IsDebugBuild() {
#ifdef __OPTIMIZE__
    return Application::isEditor;
#else
    return true;
#endif
}

}  // namespace palisk::Debug
