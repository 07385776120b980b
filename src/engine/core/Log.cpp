/*
 * Formats log lines and sends them to a file, to stderr and to listeners. Write strips colour
 * marks and escapes the text for the two outputs, while OnLine gets the text as it came. The file
 * is kept in one shared LogFile: when a line would exceed the cap, Rotate sets the full file aside
 * and starts a new one. OpenFile first shifts the files of previous runs back by one place.
 */
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/core/Text.h"
#include "engine/core/Time.h"

namespace palisk::Log {
namespace {

// Indexed by the numeric value of Level, so the order must match that enum.
constexpr std::string_view kLevelNames[] = {"info", "warning", "error", "ENGINE FAULT"};

struct LogFile {
    std::FILE* handle = nullptr;
    std::filesystem::path path;
    std::uintmax_t cap = kFileCap;
    std::uintmax_t size = 0;
};

LogFile file;
bool echo = false;
int faults = 0;

std::string WithoutColourMarks(std::string_view marked) {
    std::string text(marked);
    for (const std::string_view mark : {"<color=", "</color"}) {
        for (std::size_t start; (start = text.find(mark)) != text.npos;) {
            const std::size_t end = text.find('>', start);
            // An unfinished mark stays in the text. Without the break, the search would find it
            // again forever.
            if (end == text.npos) break;
            text.erase(start, end - start + 1);
        }
    }
    return text;
}

std::filesystem::path WithName(const std::filesystem::path& path, const std::string& name) {
    return path.parent_path() / name;
}

/// Moves `from` over `to`, or removes `to` when there is no `from`, so that `to` never outlives what it stood for.
void MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ignored;
    if (std::filesystem::exists(from, ignored)) {
        std::filesystem::rename(from, to, ignored);
    } else {
        std::filesystem::remove(to, ignored);
    }
}

bool Reopen() {
    // The mode empties the file and, through "e", keeps child processes from inheriting it.
    file.handle = std::fopen(file.path.c_str(), "we");
    file.size = 0;
    // Line buffering hands over each line as it ends, so a crash loses no finished line.
    if (file.handle) std::setvbuf(file.handle, nullptr, _IOLBF, BUFSIZ);
    return file.handle != nullptr;
}

// Needs an open file. A second rotation replaces the earlier file, so a run keeps its latest lines
// and not its first.
void Rotate() {
    std::fclose(file.handle);
    MoveOver(file.path, EarlierFile(file.path));
    if (!Reopen()) return;
    const std::string line = fmt::format("{:8.2f} info: The earlier lines of this run are in {}.\n", Time::RealNow(),
                                         EarlierFile(file.path).filename().string());
    std::fputs(line.c_str(), file.handle);
    file.size += line.size();
}

void ToFile(const std::string& line) {
    // With a cap of 100 and 90 bytes written, a line of 20 goes into the new file. A line larger
    // than the cap is still written whole.
    if (file.size + line.size() > file.cap) Rotate();
    // Rotate leaves no handle when the new file cannot be opened; from then on lines skip the
    // file.
    if (!file.handle) return;
    std::fputs(line.c_str(), file.handle);
    file.size += line.size();
}

}  // namespace

Event<Level, std::string_view> OnLine;
Event<std::string_view, std::string_view> OnMissing;

std::string Printable(std::string_view text) {
    EscapedPrefix printable = EscapedUpTo(text, kMaxLineBytes);
    if (printable.taken < text.size()) {
        // Counts bytes of the input, not of the escaped text: 4000 taken out of 4100 reports 100.
        printable.text += fmt::format(" [{} more bytes cut]", text.size() - printable.taken);
    }
    // The move is spelled out because a member of a local is not moved implicitly on return.
    return std::move(printable.text);
}

void Write(Level level, std::string_view text) {
    faults += level == Level::Fault;
    // Faults reach stderr even with the echo off. When there is no file either, the other levels
    // skip the formatting.
    const bool shown = echo || level == Level::Fault;
    if (file.handle || shown) {
        const std::string line = fmt::format("{:8.2f} {}: {}\n", Time::RealNow(), kLevelNames[int(level)],
                                             Printable(WithoutColourMarks(text)));
        if (file.handle) ToFile(line);
        if (shown) std::fputs(line.c_str(), stderr);
    }
    OnLine(level, text);
}

int FaultCount() { return faults; }

void Missing(std::string_view kind, std::string_view name) {
    Warning(fmt::format("Missing {}: {}", kind, name));
    OnMissing(kind, name);
}

// For listeners only: unlike Missing, it writes no warning.
void NoteMissing(std::string_view kind, std::string_view name) { OnMissing(kind, name); }

std::filesystem::path PreviousRunFile(const std::filesystem::path& path, int runsBack) {
    if (runsBack == 0) return path;
    // For game.log, one run back is previous-game.log and two runs back is previous-2-game.log.
    const std::string prefix = runsBack == 1 ? "previous-" : fmt::format("previous-{}-", runsBack);
    return WithName(path, prefix + path.filename().string());
}

std::filesystem::path EarlierFile(const std::filesystem::path& path) {
    // For example, game.log becomes game-earlier.log.
    return WithName(path, path.stem().string() + "-earlier" + path.extension().string());
}

bool OpenFile(const std::filesystem::path& path, std::uintmax_t cap) {
    CloseFile();
    // Starts with the oldest, so each file has moved on before a newer one takes its name. With
    // three runs kept, previous- moves to previous-2- first, then the last run's file to
    // previous-.
    for (int runsBack = kKeptRuns - 1; runsBack > 0; --runsBack) {
        for (const std::filesystem::path& each : {path, EarlierFile(path)}) {
            MoveOver(PreviousRunFile(each, runsBack - 1), PreviousRunFile(each, runsBack));
        }
    }
    file.path = path;
    file.cap = cap;
    return Reopen();
}

void CloseFile() {
    if (file.handle) std::fclose(file.handle);
    // Cleared so that closing twice is harmless and Write sees that there is no file.
    file.handle = nullptr;
}

void SetEcho(bool toTerminal) { echo = toTerminal; }

}  // namespace palisk::Log
