#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace palisk {

struct PlaytestOptions {
    std::string scenario;
    std::string subject;  // the scenario's argument: a mission, a race, a cup
    int phones = 1;
    std::vector<std::string> names{"Ann", "Bo", "Cleo", "Dev"};  // the phones', in seat order
    std::uint64_t seed = 1;
    bool idle = false;             // the phones find their way into play and then do nothing
    bool startingGear = false;     // they neither get nor buy anything better
    bool clumsy = false;           // snipers play as if for the first time
    std::optional<float> unseen;   // seconds that an enemy may stay out of every post's sight
    std::optional<float> minutes;  // of game time
    bool draw = false;             // every frame
    int width = 1280, height = 720;
    std::optional<std::pair<float, float>> stretch;  // seconds of play: when to begin measuring, and for how long
    bool processorTime = false;
    std::string quality;
    std::filesystem::path shots;
    std::filesystem::path wav;
    std::filesystem::path ride;  // a table of the first car's height over the road and speed in every frame of a race
    std::string expect;
    bool verbose = false;
};

/// Nothing when only the help was asked for, which has then been printed. Throws for a bad option.
std::optional<PlaytestOptions> ParsePlaytestOptions(int argc, char** argv);

}  // namespace palisk
