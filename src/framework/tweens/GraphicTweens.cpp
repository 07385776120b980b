/*
 * Fades, tints, blinks and shades interface graphics. The alpha and colour tweens blend a value
 * and write it to the object's graphic and, if asked, to those below it. The blink ignores the
 * blend factor and counts down its own on and off times. The gradient recolours vertices when its
 * mesh is modified, taking its colours from the tweens beside it.
 */
#include "framework/tweens/GraphicTweens.h"

#include "engine/ui/Canvas.h"

namespace palisk {

REGISTER_CLASS(ZTweenAlpha, ZTweener, from, to, includeChildren);
REGISTER_CLASS(ZTweenColor, ZTweener, from, to, includeChildren);
REGISTER_CLASS(ZTweenBlink, ZTweener, from, to, count, deactivateWhenDone, includeChildren);
REGISTER_CLASS(ZGradient, Component, topColor, bottomColor);

float ZTweenAlpha::Read() {
    const Ref<Graphic> graphic = GetComponent<Graphic>();
    return graphic ? graphic->color.a : 1;
}

void ZTweenAlpha::ChangeValue(float factor) {
    progress = factor;
    ZValueTweener::ChangeValue(factor);
}

void ZTweenAlpha::ObjectType() {
    if (const Ref<Graphic> graphic = GetComponent<Graphic>()) {
        graphic->color.a = value;
    } else if (const Ref<CanvasGroup> group = GetComponent<CanvasGroup>()) {
        group->alpha = value;
    }
    if (!includeChildren) return;
    for (const Ref<Graphic>& graphic : Object()->GetComponentsInChildren<Graphic>()) graphic->color.a = value;
}

Color ZTweenColor::Read() {
    const Ref<Graphic> graphic = GetComponent<Graphic>();
    return graphic ? graphic->color : kWhite;
}

void ZTweenColor::ChangeValue(float factor) {
    // Keeps the alpha that was read at the start, so only red, green and blue follow the blend.
    value = Lerp(start, end, factor).WithAlpha(value.a);
    ObjectType();
}

void ZTweenColor::ObjectType() {
    // The object's own graphic keeps its present alpha, which lets an alpha tween run beside this
    // one. The graphics below take the whole value, alpha included.
    if (const Ref<Graphic> graphic = GetComponent<Graphic>()) graphic->color = value.WithAlpha(graphic->color.a);
    if (!includeChildren) return;
    for (const Ref<Graphic>& graphic : Object()->GetComponentsInChildren<Graphic>()) graphic->color = value;
}

void ZTweenBlink::SetValue() {
    if (const Ref<Graphic> graphic = GetComponent<Graphic>()) value = graphic->IsEnabled();
    onTime = from;
    offTime = to;
    duration = from + to;
    blinkTimes = count;
}

void ZTweenBlink::ChangeValue(float) {
    float& timeLeft = value ? onTime : offTime;
    if (!Time::CountDown(timeLeft, Time::RealDelta())) return;

    // Refills the phase that just ended, so it must come before the flip.
    timeLeft = value ? from : to;
    value = !value;
    // With a count of 1 and the graphic shown, the end of the on time lowers the count to 0, and
    // the end of the off time stops the blinking. A negative count passes both tests and goes on.
    if (blinkTimes == 0) {
        playing = false;
        value = !deactivateWhenDone;
    } else if (blinkTimes > 0 && !value) {
        --blinkTimes;
    }
    // Restarting the base timer at each switch keeps it short of from + to, where the base would
    // end the pass.
    tweenTimer = 0;
    ObjectType();
}

void ZTweenBlink::ObjectType() {
    if (includeChildren) {
        for (const Ref<Graphic>& graphic : Object()->GetComponentsInChildren<Graphic>()) graphic->SetEnabled(value);
    }
    if (const Ref<Graphic> graphic = GetComponent<Graphic>()) graphic->SetEnabled(value);
}

void ZGradient::ModifyMesh(UiMesh& mesh) {
    if (const auto tween = GetComponent<ZTweenColor>()) topColor = tween->value;
    // Comes after the colour tween, whose value would otherwise replace the top alpha.
    if (const auto tween = GetComponent<ZTweenAlpha>()) topColor.a = bottomColor.a = tween->value;
    // minmax needs at least one vertex.
    if (mesh.vertices.empty()) return;
    const auto [lowest, highest] =
        std::ranges::minmax(mesh.vertices, {}, [](const UiVertex& v) { return v.position.y; });
    for (UiVertex& vertex : mesh.vertices) {
        vertex.color =
            Lerp(bottomColor, topColor, InverseLerp(lowest.position.y, highest.position.y, vertex.position.y));
    }
}

}  // namespace palisk
