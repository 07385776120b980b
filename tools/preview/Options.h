#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Studio.h"

namespace palisk::preview {

struct Options {
    std::vector<std::string> subjects;  // resource paths or folders
    std::string title = "sniper";
    std::string output = "preview.png";
    int columns = 0;  // 0 chooses by itself

    Studio::Shot shot{.width = 0, .height = 0, .supersampling = 2};
    int views = 0;                            // around the subject; 0 chooses by itself
    std::vector<std::vector<float>> cameras;  // x, y, z, the point looked at, and optionally a field of view
    std::vector<std::string> from;            // objects to look from
    std::string focus;                        // the object to frame
    bool ownCameras = false;
    bool window = false;

    std::vector<int> frames;
    std::string state;  // for animators to play
    Vec3 velocity;
    std::string quality = "High";
    bool bare = false;
};

/// Nothing after --help; throws for a bad option.
std::optional<Options> ParseOptions(int argc, char** argv);

}  // namespace palisk::preview
