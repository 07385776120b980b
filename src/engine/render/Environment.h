#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace palisk {

enum class FogMode { Linear = 1, Exponential, ExponentialSquared };
REFLECT_ENUM(FogMode, Linear, Exponential, ExponentialSquared);

/// A scene's sky, ambient light, fog and reflections. One object of the scene carries it, and it is read every frame.
class Environment : public Component {
public:
    std::shared_ptr<Material> sky;           // a "Skybox/..." material; null shows the camera's colour
    Color ambientColor{0.58f, 0.65f, 0.8f};  // the light in the shade, from above
    Color groundBounce{0.98f, 0.9f, 0.78f};  // multiplies it for the light from below

    bool fog = false;
    FogMode fogMode = FogMode::Exponential;
    Color fogColor = kClear;  // left clear, it is the sky's horizon colour
    float fogDensity = 0.002f;
    float fogStart = 0;  // metres, of linear fog
    float fogEnd = 300;

    std::shared_ptr<Texture> reflection;  // for materials without a "_Cube"; null mirrors the sky's gradient
    float reflectionIntensity = 1;

    float groundHeight = 0;  // zoomed views keep their sharpest shadows where they meet this level

    /// The one enabled last; in a scene without any, a set of defaults that may be changed all the same.
    static Environment& Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace palisk
