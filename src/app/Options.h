#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace palisk {

struct Options {
    std::string title = "sniper";
    std::optional<int> port;
    std::string bind = "0.0.0.0";
    std::filesystem::path dataFolder;
    bool noPhones = false;
    bool fullScreen = false;
    bool headless = false;
    bool verbose = false;
    std::optional<int> frames;
    std::filesystem::path screenshot;
};

/// Nothing when only the help was asked for, which has then been printed. Throws for a bad option.
std::optional<Options> ParseOptions(int argc, char** argv);

}  // namespace palisk
