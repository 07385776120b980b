#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

/// A range to draw from in steps of a tenth, hundredth or thousandth. In data: `[1, 2.5]`.
struct MinMaxFloat {
    enum class Decimals { One, Two, Three };

    float min = 1;
    float max = 1;
    Decimals decimal = Decimals::One;
    float lastRandomValue = 0;

    /// From `min` up to, but without, `max`.
    float GetRandomValue();
};
REFLECT_ENUM(MinMaxFloat::Decimals, One, Two, Three);
REFLECT(MinMaxFloat, min, max, decimal, lastRandomValue);

struct MinMaxInt {
    int min = 1;
    int max = 1;
    int lastRandomValue = 0;

    /// Both ends included.
    int GetRandomValue();
};
REFLECT(MinMaxInt, min, max, lastRandomValue);

}  // namespace palisk
