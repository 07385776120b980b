/*
 * Draws random numbers from a range and remembers the last one.
 */
#include "framework/utils/MinMax.h"

#include "engine/core/Random.h"

namespace palisk {

float MinMaxFloat::GetRandomValue() {
    const float stepsInOne = decimal == Decimals::One ? 10.0f : decimal == Decimals::Two ? 100.0f : 1000.0f;
    // For 1 to 2.5 in tenths there are 15 steps, drawn as 0 to 14, so 2.4 is the highest.
    const int steps = std::max(0, int((max - min) * stepsInOne));
    return lastRandomValue = min + float(Random::Range(0, steps)) / stepsInOne;
}

int MinMaxInt::GetRandomValue() { return lastRandomValue = Random::Range(min, max + 1); }

}  // namespace palisk
