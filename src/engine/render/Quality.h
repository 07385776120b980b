#pragma once

#include <vector>

namespace palisk {

/// What drawing may cost. Changes show in the next picture.
struct Quality {
    enum class Shadows { Off, Hard, Soft };
    enum class Resolution { Low, Medium, High };

    static inline int level = 0;  // 0 for desktops, 1 for phones, which get coarser levels of detail

    static inline Shadows shadows = Shadows::Hard;
    static inline Resolution shadowResolution = Resolution::Medium;
    static inline float shadowDistance = 100;  // metres; scales the sharp map around each view
    // There are always two maps, one for the view's surroundings and one for all the scenery, and both are deep enough
    // for any caster, so these three are only remembered.
    static inline float shadowNearPlaneOffset = 2;
    static inline int shadowCascades = 2;
    static inline std::vector<float> shadowCascadeSplits{0.1f};

    static inline int multisamples = 0;
    static inline bool postAntialiasing = true;  // false overrules the profiles: it costs as much as a plain scene
    static inline int pixelLightCount = 4;       // lamps that light one view, four at most
};

}  // namespace palisk
