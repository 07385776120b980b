#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/core/Time.h"

namespace palisk::Log {
namespace {

constexpr std::string_view kLevelNames[] = {"info", "warning", "error", "ENGINE FAULT"};

std::FILE* file = nullptr;
bool echo = false;
int faults = 0;

std::string WithoutColourMarks(std::string_view marked) {
    std::string text(marked);
    for (const std::string_view mark : {"<color=", "</color"}) {
        for (std::size_t start; (start = text.find(mark)) != text.npos;) {
            const std::size_t end = text.find('>', start);
            if (end == text.npos) break;
            text.erase(start, end - start + 1);
        }
    }
    return text;
}

}  // namespace

Event<Level, std::string_view> OnLine;
Event<std::string_view, std::string_view> OnMissing;

void Write(Level level, std::string_view text) {
    faults += level == Level::Fault;
    const bool shown = echo || level == Level::Fault;
    if (file || shown) {
        const std::string line =
            fmt::format("{:8.2f} {}: {}\n", Time::RealNow(), kLevelNames[int(level)], WithoutColourMarks(text));
        if (file) std::fputs(line.c_str(), file);
        if (shown) std::fputs(line.c_str(), stderr);
    }
    OnLine(level, text);
}

int FaultCount() { return faults; }

void Missing(std::string_view kind, std::string_view name) {
    Warning(fmt::format("Missing {}: {}", kind, name));
    OnMissing(kind, name);
}

void NoteMissing(std::string_view kind, std::string_view name) { OnMissing(kind, name); }

bool OpenFile(const std::filesystem::path& path) {
    if (file) std::fclose(file);
    file = std::fopen(path.c_str(), "we");
    if (file) std::setvbuf(file, nullptr, _IOLBF, BUFSIZ);
    return file != nullptr;
}

void SetEcho(bool toTerminal) { echo = toTerminal; }

}  // namespace palisk::Log
