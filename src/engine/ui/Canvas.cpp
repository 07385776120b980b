/*
 * Lays out, paints and hit-tests trees of interface objects. Enabled canvases sit in running, and
 * PaintCanvases, subscribed once to both overlay events, paints those whose camera matches the one
 * that the list is for. Painting and picking walk the same tree and work out each object's Spot
 * from its parent's, so what is hit agrees with what is seen. Scale decides how many pixels a unit
 * covers, and the area in units is the pixel size divided by it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Frame.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/DevGui.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace palisk {

REGISTER_CLASS(Canvas, Component, renderMode, camera, scaleFactor);
REGISTER_CLASS(CanvasScaler, Component, scaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight,
               referencePixelsPerUnit, scaleFactor, physicalUnit, fallbackScreenDPI, defaultSpriteDPI);
REGISTER_CLASS(CanvasGroup, Component, alpha, catchesPointer);
REGISTER_CLASS(UiClip, Component);

namespace {

constexpr float kHoverLight = 0.18f;  // how far a button under the pointer goes towards white
constexpr float kDisabledAlpha = 0.45f;
constexpr float kSmallestScale = 1e-4f;

std::vector<Ref<Canvas>> running;

template <class T>
Ref<T> RunningOn(const SceneObject& object) {
    const Ref<T> component = object.GetComponent<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

/// An object's area, and the way from its pivot to pixels.
struct Spot {
    Rect area;
    Placement toPixels;

    // At a scale of 1.5, a canvas 1920 pixels wide is 1280 units wide.
    static Spot OfCanvas(Vec2 pixels, float scale) {
        return {{0, 0, pixels.x / scale, pixels.y / scale}, {{scale, 0}, {0, scale}}};
    }

    // A child without a UiRect is placed at the centre of its parent's area and given an area that
    // fills it.
    Spot OfChild(const SceneObject& child) const {
        const Ref<UiRect> rect = child.GetComponent<UiRect>();
        return {rect ? rect->AreaIn(area) : UiRect::FillingArea(area),
                toPixels * Placement::Of(child, rect ? rect->PositionIn(area) : area.Center())};
    }
};

class Painter {
public:
    explicit Painter(DrawList2D& into) : list(into) {
        if (const Ref<PointerEvents> events = PointerEvents::Current()) hovered = events->hovered;
    }

    void Paint(const SceneObject& object, const Spot& spot, float alpha = 1, bool lit = false) {
        const Ref<Button> button = object.GetComponent<Button>();
        if (button && !button->interactable) alpha *= kDisabledAlpha;
        if (const auto group = RunningOn<CanvasGroup>(object)) alpha *= group->alpha;
        // Leaves out the whole subtree. The negated comparison also catches a scale that is not a
        // number, and returning before PushClip keeps clips paired with PopClip.
        if (alpha <= 0 || !(spot.toPixels.Scale() > kSmallestScale)) return;

        const bool clips = bool(RunningOn<UiClip>(object));
        if (clips) list.PushClip(spot.toPixels.BoxAround(spot.area));
        // A button decides for itself whether it is lit; objects without one take it over from
        // their parent, so a button's label brightens with it.
        if (button) lit = button->interactable && hovered.Get() == &object;
        for (const Ref<Graphic>& graphic : object.GetComponents<Graphic>()) {
            if (graphic->IsEnabled()) PaintGraphic(*graphic, spot, alpha, lit);
        }
        for (const Ref<SceneObject>& child : object.Children()) {
            if (child->IsActiveSelf()) Paint(*child, spot.OfChild(*child), alpha, lit);
        }
        if (clips) list.PopClip();
    }

private:
    void PaintGraphic(Graphic& graphic, const Spot& spot, float alpha, bool lit) {
        Color color = graphic.color;
        if (color.a <= 0) return;
        if (lit) color = Lerp(color, kWhite.WithAlpha(color.a), kHoverLight);
        mesh.Clear();
        graphic.BuildMesh({spot.area, color, spot.toPixels.Scale()}, mesh);
        for (const Ref<MeshEffect>& effect : graphic.Object()->GetComponents<MeshEffect>()) {
            if (effect->IsEnabled()) effect->ModifyMesh(mesh);
        }
        mesh.Paint(list, spot.toPixels, alpha);
    }

    DrawList2D& list;
    Ref<SceneObject> hovered;
    UiMesh mesh;
};

// Goes through the tree in the reverse of painting order, last child first and the object itself
// at the end, so the first hit is the topmost. A group that does not catch the pointer, or a clip
// box that misses the pixel, rules out everything below it. A plain graphic blocks nothing, but a
// button counts even when it is not interactable.
Ref<SceneObject> PickBelow(Ref<SceneObject> object, const Spot& spot, Vec2 pixel) {
    if (const auto group = RunningOn<CanvasGroup>(*object); group && !group->catchesPointer) return {};
    if (RunningOn<UiClip>(*object) && !spot.toPixels.BoxAround(spot.area).Contains(pixel)) return {};
    for (int i = object->ChildCount() - 1; i >= 0; --i) {
        const Ref<SceneObject> child = object->Child(i);
        if (!child->IsActiveSelf()) continue;
        if (const Ref<SceneObject> hit = PickBelow(child, spot.OfChild(*child), pixel)) return hit;
    }
    const bool inside = spot.area.Contains(spot.toPixels.Undo(pixel));
    return inside && (object->GetComponent<Button>() || object->GetComponent<IPointerDownHandler>()) ? object : nullptr;
}

/// The camera that a canvas is drawn by; empty for one that goes over the whole screen.
Ref<Camera> CameraOf(const Canvas& canvas) {
    return canvas.renderMode == Canvas::RenderMode::Camera ? canvas.camera : nullptr;
}

void PaintCanvases(DrawList2D& list) {
    // The pass without a camera goes over the whole screen; only there do the backdrop come before
    // the canvases and the developer widgets after them.
    if (!list.OverCamera()) Canvas::OnBackdrop(list);
    for (const Ref<Canvas>& canvas : running) {
        if (CameraOf(*canvas) != list.OverCamera()) continue;
        Frame::Guard(canvas.Get(), "painting", [&] { canvas->Paint(list); });
    }
    if (!list.OverCamera()) DevGui::Paint(list);
}

}  // namespace

const std::vector<Ref<Canvas>>& Canvas::All() { return running; }

void Canvas::PaintFromNowOn() {
    static bool subscribed = false;
    if (std::exchange(subscribed, true)) return;
    static const Tracked run;  // an owner for the rest of the run, which says that this subscription means to stay
    Graphics::OnOverlay.Add(&run, PaintCanvases);
    Graphics::OnCameraOverlay.Add(&run, PaintCanvases);
}

void Canvas::OnEnable() {
    PaintFromNowOn();
    // Canvases are painted in the order in which they were enabled, so enabling one again puts it
    // on top.
    running.push_back(this);
}

void Canvas::OnDisable() { std::erase(running, Ref(this)); }

Rect Canvas::PixelArea() const {
    const Ref<Camera> drawnBy = CameraOf(*this);
    return drawnBy ? drawnBy->PixelRect() : Rect{0, 0, float(Screen::Width()), float(Screen::Height())};
}

float Canvas::ScaleFor(Vec2 pixels) const {
    for (const Ref<CanvasScaler>& scaler : Object()->GetComponents<CanvasScaler>()) {
        // The lower limit matters because Spot::OfCanvas divides by the scale.
        if (scaler->IsEnabled()) return std::max(scaler->ScaleFor(pixels), kSmallestScale);
    }
    return scaleFactor;
}

float Canvas::Scale() const { return ScaleFor(PixelArea().Size()); }
Rect Canvas::Area() const { return Spot::OfCanvas(PixelArea().Size(), Scale()).area; }

// The screen's scale grows with the list: at twice the screen's height each unit covers twice the
// pixels, and the layout in units stays the same.
void Canvas::Paint(DrawList2D& list) const {
    // A capture may ask for the screen at several times its size.
    const float scale = list.OverCamera() ? ScaleFor(list.Size()) : Scale() * list.Size().y / Screen::Height();
    Painter(list).Paint(*Object(), Spot::OfCanvas(list.Size(), scale));
}

Ref<SceneObject> Canvas::Pick(Vec2 pixel) const {
    const Rect pixels = PixelArea();
    if (!pixels.Contains(pixel)) return {};
    // Painting counts pixels from the viewport's corner, so the pointer has to be moved there as
    // well.
    return PickBelow(Object(), Spot::OfCanvas(pixels.Size(), Scale()), pixel - pixels.Min());
}

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (scaleMode == ScaleMode::ConstantPhysicalSize) {
        // In the order of Unit. At 96 dots per inch a point covers 96 / 72 = 1.33 pixels.
        constexpr float kUnitsInAnInch[] = {2.54f, 25.4f, 1, 72, 6};
        return (Screen::Dpi() > 0 ? Screen::Dpi() : fallbackScreenDPI) / kUnitsInAnInch[int(physicalUnit)];
    }
    const Vec2 ratio = screenSize / referenceResolution;
    switch (screenMatchMode) {
        case MatchMode::MatchWidthOrHeight:  // blended as logarithms, so that twice as wide and half as high cancel
            // A screen of 3840 x 540 against 1920 x 1080 has ratios 2 and 0.5, whose logarithms
            // are 1 and -1; blended half and half they give 0, a scale of 1.
            return std::exp2(Lerp(std::log2(ratio.x), std::log2(ratio.y), matchWidthOrHeight));
        // The smaller ratio keeps the whole reference area in view, the larger one never shows
        // more than it. For 2560 x 1080 against 1920 x 1080, Expand gives 1 and an area of 2560 x
        // 1080 units, Shrink gives 1.33 and 1920 x 810.
        case MatchMode::Expand: return std::min(ratio.x, ratio.y);
        case MatchMode::Shrink: return std::max(ratio.x, ratio.y);
    }
    return 0;
}

}  // namespace palisk
