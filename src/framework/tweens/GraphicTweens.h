// Tweens of how interface graphics look. A target is the first of image, raw image and label on the object.
#pragma once

#include "engine/ui/Graphic.h"
#include "framework/tweens/ZTweener.h"

namespace palisk {

/// Drives the object's graphic or, when it has none, its canvas group.
class ZTweenAlpha : public ZValueTweener<float> {
public:
    ZTweenAlpha() : ZValueTweener(1, 0) {}

    bool includeChildren = true;  // overwrites the alpha of every active graphic below; a canvas group is gentler
    float progress = 0;           // the last blend factor; exactly 1 at the end of a pass

    void ChangeValue(float factor) override;
    void ObjectType() override;

private:
    float Read() override;
};

/// Blends red, green and blue only.
class ZTweenColor : public ZValueTweener<Color> {
public:
    ZTweenColor() : ZValueTweener(kWhite, kWhite) {}

    bool includeChildren = false;

    void ChangeValue(float factor) override;
    void ObjectType() override;

private:
    Color Read() override;
};

/// Switches graphics on and off by a clock of its own.
class ZTweenBlink : public ZTweener {
public:
    float from = 0.5f;  // seconds on
    float to = 0.75f;   // seconds off
    int count = -1;     // blinks; -1 never stops
    bool deactivateWhenDone = false;
    bool includeChildren = true;
    bool value = false;  // shown

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override { from = 0; }
    void SetEndValue() override { to = 0; }

private:
    float onTime = 0;
    float offTime = 0;
    int blinkTimes = 0;
};

/// Recolours a graphic from bottom to top, following the colour and alpha tweens on its object.
class ZGradient : public MeshEffect {
public:
    Color topColor = kWhite;
    Color bottomColor = kBlack;

    void ModifyMesh(UiMesh& mesh) override;
};

}  // namespace palisk
