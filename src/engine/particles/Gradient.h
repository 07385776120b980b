#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

struct GradientKey {
    float time = 0;
    Color color = kWhite;
};
REFLECT(GradientKey, time, color);

/// Colours in time order. In data: `[[0, "#ffd060"], [0.4, "#ff5020"], [1, "#30303000"]]`.
using Gradient = std::vector<GradientKey>;

/// Blends between the keys and holds the end keys beyond them; white without keys.
inline Color Evaluate(const Gradient& gradient, float time) {
    if (gradient.empty()) return kWhite;
    for (std::size_t i = 1; i < gradient.size(); ++i) {
        const GradientKey &from = gradient[i - 1], &to = gradient[i];
        if (time < to.time) return Lerp(from.color, to.color, InverseLerp(from.time, to.time, time));
    }
    return gradient.back().color;
}

}  // namespace palisk
