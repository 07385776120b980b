// The root of a flat interface. It draws its active descendants over all cameras, parents first and later siblings on
// top, and also in a frame without any camera. Nothing is cached between frames except the layout of texts, so every
// field of every interface component may simply be assigned.
#pragma once

#include "engine/ui/UiRect.h"

namespace palisk {

class Camera;
class DrawList2D;

class Canvas : public Component {
public:
    enum class RenderMode { Overlay, Camera };

    RenderMode renderMode = RenderMode::Overlay;
    Ref<Camera> camera;     // in Camera mode the canvas covers this camera's viewport, in whatever it draws into
    float scaleFactor = 1;  // pixels in a unit, while no scaler is running

    /// Asks for what goes over the cameras' pictures but under every overlay canvas.
    static inline Event<DrawList2D&> OnBackdrop;

    /// Joins the drawing of the frame. A canvas does that by itself; users of OnBackdrop and DevGui may have none.
    static void PaintFromNowOn();
    /// The running canvases, in the order in which they are drawn.
    static const std::vector<Ref<Canvas>>& All();

    /// The pixels that it covers, from the lower left corner.
    Rect PixelArea() const;
    /// Pixels in a unit.
    float Scale() const;
    /// In units, from the lower left corner.
    Rect Area() const;

    /// Appends the triangles of everything shown, in pixels.
    void Paint(DrawList2D& list) const;
    /// The topmost object at this pixel that is a button or handles the pointer; empty when there is none.
    Ref<SceneObject> Pick(Vec2 pixel) const;

private:
    float ScaleFor(Vec2 pixels) const;
    void OnEnable() override;
    void OnDisable() override;
};
REFLECT_ENUM(Canvas::RenderMode, Overlay, Camera);

/// Decides how many pixels a unit of the canvas on its object covers. The first running one counts.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class MatchMode { MatchWidthOrHeight, Expand, Shrink };
    enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    MatchMode screenMatchMode = MatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 1;        // 0 follows the width, 1 the height
    float referencePixelsPerUnit = 100;  // a sprite's native size is its pixels x this / 100
    float scaleFactor = 1;               // for ConstantPixelSize
    Unit physicalUnit = Unit::Points;    // for ConstantPhysicalSize, as are the next two
    float fallbackScreenDPI = 96;
    float defaultSpriteDPI = 96;

    virtual float ScaleFor(Vec2 screenSize) const;
};
REFLECT_ENUM(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize);
REFLECT_ENUM(CanvasScaler::MatchMode, MatchWidthOrHeight, Expand, Shrink);
REFLECT_ENUM(CanvasScaler::Unit, Centimeters, Millimeters, Inches, Points, Picas);

/// Fades its object and everything below it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool catchesPointer = true;
};

/// Cuts its object and everything below it to the upright box around its rectangle.
class UiClip : public Component {};

}  // namespace palisk
