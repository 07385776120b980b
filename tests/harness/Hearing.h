// Listening to the captured mix.
#pragma once

#include <memory>

#include "engine/audio/SoundClip.h"

namespace palisk::test {

/// A mono sine at half of full scale, written to the scratch folder.
std::shared_ptr<SoundClip> MakeTone(float seconds, float hertz = 420);

struct Heard {
    float left = 0, right = 0;  // root mean square
    float peak = 0;
    float largestStep = 0;  // between neighbouring samples: a click shows here

    float Total() const;
};

/// Lets gain changes settle, then measures that many frames. Needs SoundOutput::OpenCapture.
Heard Listen(int frames = 6);

}  // namespace palisk::test
