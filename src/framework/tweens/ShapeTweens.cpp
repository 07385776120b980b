/*
 * Tweens the size, position, rotation and scale of an object, one property at a time or all
 * together as a pose. The single-value classes supply only the read and the write, and the base
 * template does the blending. The pose tween captures both references when it starts, so later
 * movement of them has no effect until a restart.
 */
#include "framework/tweens/ShapeTweens.h"

#include "engine/ui/UiRect.h"

namespace palisk {

REGISTER_CLASS(ZTweenWidth, ZTweener, from, to);
REGISTER_CLASS(ZTweenHeight, ZTweener, from, to);
REGISTER_CLASS(ZTweenSize, ZTweener, from, to);
REGISTER_CLASS(ZTweenPosition, ZTweener, from, to, relativeToObject);
REGISTER_CLASS(ZTweenRotation, ZTweener, from, to);
REGISTER_CLASS(ZTweenScale, ZTweener, from, to);
REGISTER_CLASS(ZTweenTransform, ZTweener, from, to);

namespace {

/// An interface object's world is its canvas.
Vec3 WorldPosition(Ref<SceneObject> object) {
    const Ref<UiRect> rect = object->GetComponent<UiRect>();
    return rect ? Vec3(rect->CanvasPosition(), 0) : object->Position();
}

}  // namespace

float ZTweenWidth::Read() { return UiRect::Of(Object())->size.x; }
// Touches one axis only, so a width and a height tween can share an object.
void ZTweenWidth::ObjectType() { UiRect::Of(Object())->size.x = value; }
float ZTweenHeight::Read() { return UiRect::Of(Object())->size.y; }
void ZTweenHeight::ObjectType() { UiRect::Of(Object())->size.y = value; }
Vec2 ZTweenSize::Read() { return UiRect::Of(Object())->size; }
void ZTweenSize::ObjectType() { UiRect::Of(Object())->size = value; }
Vec3 ZTweenPosition::Read() { return WorldPosition(Object()); }
void ZTweenPosition::ObjectType() { UiRect::Of(Object())->position = Vec2(value); }

void ZTweenPosition::SetValue() {
    ZValueTweener::SetValue();
    // With from (0, 0, 0), to (10, 0, 0) and a read position of (5, 2, 0), the range becomes (5,
    // 2, 0) to (15, 2, 0). The inspector fields stay as they were, so a restart doesn't add the
    // offset twice.
    if (relativeToObject) start += value, end += value;
}

ZTweenTransform::Pose ZTweenTransform::Capture(Ref<SceneObject> reference) {
    Pose pose{WorldPosition(reference), reference->EulerAngles(), reference->LocalScale()};
    // A reference without a rect keeps the default size of 100 by 100.
    if (const Ref<UiRect> rect = reference->GetComponent<UiRect>()) pose.size = rect->size;
    return pose;
}

void ZTweenTransform::SetValue() {
    if (!from) from = Object();
    if (!to) to = Object();
    start = Capture(from);
    end = Capture(to);
    // When neither reference has a rect, both sizes are mere defaults, and the object's own size
    // is left alone.
    resizes = from->GetComponent<UiRect>() || to->GetComponent<UiRect>();
}

void ZTweenTransform::ChangeValue(float factor) {
    value = {Lerp(start.position, end.position, factor), Lerp(start.angles, end.angles, factor),
             Lerp(start.scale, end.scale, factor), Lerp(start.size, end.size, factor)};
    ObjectType();
}

void ZTweenTransform::ObjectType() {
    if (const Ref<UiRect> rect = GetComponent<UiRect>()) {
        rect->SetCanvasPosition(Vec2(value.position));
        if (resizes) rect->size = value.size;
    } else {
        Object()->SetPosition(value.position);
    }
    Object()->SetEulerAngles(value.angles);
    Object()->SetLocalScale(value.scale);
}

}  // namespace palisk
