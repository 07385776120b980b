// Tweens of an object's size, place, turn and scale.
#pragma once

#include "framework/tweens/ZTweener.h"

namespace palisk {

class ZTweenWidth : public ZValueTweener<float> {
public:
    ZTweenWidth() : ZValueTweener(100, 0) {}
    void ObjectType() override;

private:
    float Read() override;
};

class ZTweenHeight : public ZValueTweener<float> {
public:
    ZTweenHeight() : ZValueTweener(100, 0) {}
    void ObjectType() override;

private:
    float Read() override;
};

class ZTweenSize : public ZValueTweener<Vec2> {
public:
    ZTweenSize() : ZValueTweener({100, 100}, {}) {}
    void ObjectType() override;

private:
    Vec2 Read() override;
};

/// Writes the anchored position, but reads the position on the canvas.
class ZTweenPosition : public ZValueTweener<Vec3> {
public:
    ZTweenPosition() : ZValueTweener({}, {}) {}

    bool relativeToObject = false;  // adds the position that was read to both ends

    void SetValue() override;
    void ObjectType() override;

private:
    Vec3 Read() override;
};

/// World Euler angles, each blended on its own and not the short way round.
class ZTweenRotation : public ZValueTweener<Vec3> {
public:
    ZTweenRotation() : ZValueTweener({}, {}) {}
    void ObjectType() override { Object()->SetEulerAngles(value); }

private:
    Vec3 Read() override { return Object()->EulerAngles(); }
};

class ZTweenScale : public ZValueTweener<Vec3> {
public:
    ZTweenScale() : ZValueTweener(kOne, kOne) {}
    void ObjectType() override { Object()->SetLocalScale(value); }

private:
    Vec3 Read() override { return Object()->LocalScale(); }
};

/// From the pose of one object to that of another, as they stood when the tween (re)started.
class ZTweenTransform : public ZTweener {
public:
    Ref<SceneObject> from;  // the tweened object itself when empty, as is `to`
    Ref<SceneObject> to;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override { from = Object(); }
    void SetEndValue() override { to = Object(); }

private:
    struct Pose {
        Vec3 position;
        Vec3 angles;
        Vec3 scale = kOne;
        Vec2 size{100, 100};
    };
    static Pose Capture(Ref<SceneObject> reference);

    Pose start, end, value;
    bool resizes = false;
};

}  // namespace palisk
