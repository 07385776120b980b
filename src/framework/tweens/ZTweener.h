// Base of the tweens: it keeps the time, and a subclass turns the blend factor into one property of its object.
//
// Switching a tween on restarts it, switching it off freezes it, and a Once tween switches itself off when it is done.
// Tweens count real time, so they play on in a pause.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"

namespace palisk {

class ZTweener : public Component {
public:
    enum class Style { Once, Loop, PingPong };

    Style playStyle = Style::Once;
    Curve animationCurve = Curve::Linear(0, 0, 1, 1);
    float duration = 1;           // seconds in a pass
    float startDelay = 0;         // seconds
    bool ignoreTimescale = true;  // when off, it stands still while the time scale is below 1
    float tweenTimer = 0;         // seconds into the pass; negative during the delay
    int reverse = 0;              // -1 backwards, otherwise forwards
    bool playing = true;
    bool resetAndPlayOnEnable = true;

    /// Goes on from the present time, heading from the present value to `to`.
    void Play();
    void PlayForward();
    void ResetToBegin() { PlayForward(); }
    void PlayReverse();
    /// Turns round.
    void PlayBack();
    /// Shows that blend and stays there.
    void Sample(float factor);
    void Stop() { playing = false; }
    void SetPlayStyle(Style style) { playStyle = style; }
    void SetActive(bool aBool) { SetEnabled(aBool); }

    /// Reads the target and sets the working range to `from` -> `to`.
    virtual void SetValue() {}
    /// Blends the working range and applies the result.
    virtual void ChangeValue(float /*factor*/) {}
    /// Writes the value into the target.
    virtual void ObjectType() {}
    /// The working range becomes value -> `to`.
    virtual void SetStartValue() {}
    /// The working range becomes `from` -> value.
    virtual void SetEndValue() {}

private:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void EndPass();
};
REFLECT_ENUM(ZTweener::Style, Once, Loop, PingPong);

/// A tween of one value that can be blended.
template <class T>
class ZValueTweener : public ZTweener {
public:
    T from{};
    T to{};
    T value{};

    void SetValue() override {
        value = Read();
        start = from;
        end = to;
    }
    void ChangeValue(float factor) override {
        value = Lerp(start, end, factor);
        ObjectType();
    }
    void SetStartValue() override { start = value, end = to; }
    void SetEndValue() override { start = from, end = value; }

protected:
    ZValueTweener(T defaultFrom, T defaultTo) : from(defaultFrom), to(defaultTo) {}
    virtual T Read() = 0;

    T start{};
    T end{};
};

}  // namespace palisk
