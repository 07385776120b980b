// What the two vertex light bakers share.
#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

enum class BakeSkyTypes { Dome, Sphere };
REFLECT_ENUM(BakeSkyTypes, Dome, Sphere);

enum class BakeBlendModes { Replace, Multiply, Screen, Overlay, Add, Substract };
REFLECT_ENUM(BakeBlendModes, Replace, Multiply, Screen, Overlay, Add, Substract);

/// All four channels alike, unclamped.
Color BlendBakedColors(Color below, Color above, BakeBlendModes mode);

/// "SkyDome2"
std::string SkySampleName(BakeSkyTypes type, int level);
/// The unit directions of the vertices of that child of "3D/Misc/VCSkyObjects". Throws when it is missing.
std::vector<Vec3> LoadSkySamples(std::string_view name);

/// Measures how long a bake takes, on the wall clock.
class BakeTimer {
public:
    BakeTimer();
    float Seconds() const;

private:
    double start;
};

}  // namespace palisk
