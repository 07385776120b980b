#pragma once

#include "engine/core/Component.h"

namespace palisk {

/// The sun (the brightest running directional light, shining along its z axis) or a lamp without shadows.
class Light : public Component {
public:
    enum class Kind { Directional, Point };
    enum class Shadows { None, Hard, Soft };  // how soft they are drawn is up to Quality

    Kind kind = Kind::Point;
    Color color = kWhite;
    float intensity = 1;
    float range = 10;  // metres, of a lamp
    Shadows shadows = Shadows::Hard;
    float shadowStrength = 1;

    static const std::vector<Light*>& All();
    /// Empty when there is none.
    static Ref<Light> Sun();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
REFLECT_ENUM(Light::Kind, Directional, Point);
REFLECT_ENUM(Light::Shadows, None, Hard, Soft);

}  // namespace palisk
