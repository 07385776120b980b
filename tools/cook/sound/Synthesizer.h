#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "cook/sound/Signal.h"

namespace palisk::sound {

/// One line of a recipe: a source, then effects, as in "noise 0.3 | lowpass 4000>200 | decay | peak 0.5".
/// docs/sounds.md describes the language.
struct Chain {
    std::string text;
    int line = 0;
};

/// Layers that are mixed and then sent through the `master` effects. A named patch is a source for other chains.
struct Patch {
    std::vector<std::string> parameters;
    std::vector<Chain> layers;
    Chain master;
};

struct ChainError : std::runtime_error {
    ChainError(int line, const std::string& reason) : std::runtime_error(reason), line(line) {}
    int line;
};

struct Speech {
    std::string voice;
    int pitch = 50;  // 0..99
    int wordsPerMinute = 175;
    std::string text;
};

/// Everything a rendering depends on besides its patch.
struct Take {
    std::string name;      // seeds the random numbers
    int variant = 0;       // picks among "a/b/c"
    float loopLength = 0;  // seconds; the value of $loop
};

/// Turns patches into sound. The same patch and take always give the same samples.
struct Synthesizer {
    std::map<std::string, Patch> patches;
    std::function<Signal(const Speech&)> speak;

    /// Throws ChainError.
    Signal Render(const Patch& patch, const Take& take) const;
};

}  // namespace palisk::sound
