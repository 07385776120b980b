// The engine's log. Lines go to the log file and, on request, the terminal; "<color=...>" marks are stripped.
// Main thread only. Game code logs through its own Debug front.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace palisk::Log {

enum class Level { Info, Warning, Error, Fault };

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

/// A programming error that the frame loop survived. Always shown; every test and playtest fails on one.
inline void Fault(std::string_view text) { Write(Level::Fault, text); }
int FaultCount();

/// Reports content that was asked for by name and should exist: a "resource", "record" or "text key".
/// The game goes on; a playtest fails.
void Missing(std::string_view kind, std::string_view name);
/// Tells the same listeners without a line in the log, for a look-up that the game answers silently.
void NoteMissing(std::string_view kind, std::string_view name);
extern Event<std::string_view, std::string_view> OnMissing;

/// False when the file cannot be written.
bool OpenFile(const std::filesystem::path& path);
void SetEcho(bool toTerminal);
extern Event<Level, std::string_view> OnLine;

}  // namespace palisk::Log
