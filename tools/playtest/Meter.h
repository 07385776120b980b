#pragma once

#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Ref.h"

namespace palisk {

/// Steps the frames and times them: the game's work apart from the drawing, and play apart from loading.
class Meter : public Tracked {
public:
    /// Processor time is that of all threads together; other programs on the machine hardly change it.
    explicit Meter(bool processorTime);

    /// `counts` for a frame of the play that is being measured.
    void Step(bool draw, bool counts);
    void Reserve(int frames) { samples.reserve(frames); }
    void AddTo(Json& report) const;

private:
    struct Sample {
        double workMs, drawingMs;
        bool drawn, counts;
    };

    double LongestLoadMs() const;

    std::vector<Sample> samples;  // one a frame
    std::vector<int> loads;       // the frames in which a scene arrived
};

}  // namespace palisk
