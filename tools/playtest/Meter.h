#pragma once

#include <vector>

#include "engine/core/Json.h"

namespace palisk {

/// Steps the frames, and times those of play: the game's work apart from the drawing.
class Meter {
public:
    void Step(bool draw, bool counts);
    void AddTo(Json& report) const;

private:
    std::vector<double> workMs;
    double drawnMs = 0;  // of whole frames that were drawn
    int drawn = 0;
};

}  // namespace palisk
