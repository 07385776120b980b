// The engine's log. Lines go to the log file and, on request, the terminal; "<color=...>" marks are stripped.
// Main thread only. Game code logs through its own Debug front.
//
// Whatever a line holds, and much of it comes from phones, it stays one line that cannot pass for another: it is
// written as Escaped (engine/core/Text.h) gives it, and cut at kMaxLineBytes. The file rotates at its cap, so a flood
// cannot fill the disk, and a start keeps the files of the runs before, so that a run that went wrong outlives the
// failed starts after it:
//   game.log                   this run, its latest lines
//   game-earlier.log           this run, the lines before the last rotation
//   previous-game.log          the run before, and its previous-game-earlier.log
//   previous-2-game.log        the run before that, and its previous-2-game-earlier.log
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace palisk::Log {

enum class Level { Info, Warning, Error, Fault };

constexpr std::size_t kMaxLineBytes = 2000;   // of a line's text, escapes included
constexpr std::uintmax_t kFileCap = 4 << 20;  // bytes in one file before it rotates
constexpr int kKeptRuns = 3;                  // whose files are kept, this one's included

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

/// The text as it is written: escaped and cut.
std::string Printable(std::string_view text);

/// Starts a fresh file, after moving those of the runs before one step back; the oldest run's files go. False when the
/// file cannot be written.
bool OpenFile(const std::filesystem::path& path, std::uintmax_t cap = kFileCap);
void CloseFile();
/// Beside "game.log": itself no run back, "previous-game.log" one run back, "previous-2-game.log" two; and
/// "game-earlier.log".
std::filesystem::path PreviousRunFile(const std::filesystem::path& path, int runsBack = 1);
std::filesystem::path EarlierFile(const std::filesystem::path& path);

void SetEcho(bool toTerminal);
/// With the text as the caller gave it.
extern Event<Level, std::string_view> OnLine;

}  // namespace palisk::Log
