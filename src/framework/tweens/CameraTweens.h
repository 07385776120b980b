#pragma once

#include "framework/tweens/ShapeTweens.h"

namespace palisk {

class ZTweenFOV : public ZValueTweener<float> {
public:
    ZTweenFOV() : ZValueTweener(50, 0) {}
    void ObjectType() override;

private:
    float Read() override;
};

/// Also blends the two references' background colours, fields of view and clip planes.
class ZTweenTransformCamera : public ZTweenTransform {
public:
    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;

private:
    struct Lens {
        Color background;
        float fieldOfView = 0;
        float farClip = 0;
        float nearClip = 0;
    };
    bool Capture(Ref<SceneObject> reference, Lens& into) const;

    Lens startLens, endLens, lens;
    bool captured = false;
};

}  // namespace palisk
