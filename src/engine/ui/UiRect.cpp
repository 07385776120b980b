/*
 * Works out where interface objects lie from their anchors, sizes and pivots. Every area is
 * measured from its object's own pivot, so a child's position starts from the parent's `Min()`.
 * Areas are not stored: each query climbs the parents until a canvas or a root ends the walk.
 * `Placement` adds scale and roll, and chaining placements up the parents gives canvas positions.
 */
#include "engine/ui/UiRect.h"

#include "engine/ui/Canvas.h"

namespace palisk {

REGISTER_CLASS(UiRect, Component, anchor, position, size, pivot);

namespace {

/// The part of the parent that each anchor stands for, as shares of it. The first nine are also the points of Align.
constexpr Rect kAnchorSpans[] = {
    {0.5f, 0.5f}, {0, 0.5f},    {1, 0.5f},       {0.5f, 1},       {0.5f, 0},    {0, 1},
    {1, 1},       {0, 0},       {1, 0},          {0, 0, 1, 1},    {0, 1, 1, 0}, {0, 0, 1, 0},
    {0, 0, 0, 1}, {1, 0, 0, 1}, {0, 0.5f, 1, 0}, {0.5f, 0, 0, 1},
};

/// From the pivot of an object to the canvas.
Placement ToCanvas(Ref<SceneObject> object) {
    // A canvas is the origin of the chain, so its own scale and roll are left out.
    if (!object || object->GetComponent<Canvas>()) return {};
    const Ref<UiRect> rect = object->GetComponent<UiRect>();
    const Vec2 position = rect               ? rect->LocalPosition()
                          : object->Parent() ? UiRect::AreaOf(*object->Parent()).Center()
                                             : Vec2();
    return ToCanvas(object->Parent()) * Placement::Of(*object, position);
}

}  // namespace

// The enum value is the index, so the order of `Align`, `Anchor` and the table must stay in step.
Vec2 ShareOf(Align point) { return kAnchorSpans[int(point)].Min(); }

Ref<UiRect> UiRect::Of(Ref<SceneObject> object) {
    Ref<UiRect> rect = object->GetComponent<UiRect>();
    if (!rect) {
        rect = object->AddComponent<UiRect>();
        // Filling with no added size gives the same area and pivot as having no rectangle, so
        // adding one moves nothing.
        rect->anchor = Anchor::Fill;
    }
    return rect;
}

Rect UiRect::AreaOf(const SceneObject& object) {
    if (const auto canvas = object.GetComponent<Canvas>()) return canvas->Area();
    if (const auto rect = object.GetComponent<UiRect>()) return rect->Area();
    return object.Parent() ? FillingArea(AreaOf(*object.Parent())) : Rect();
}

Rect UiRect::ParentArea() const { return Object()->Parent() ? AreaOf(*Object()->Parent()) : Rect(); }

Vec2 UiRect::PivotShare() const {
    // A stretched anchor puts the pivot in the middle of its span: `TopEdge` gives (0.5, 1).
    return pivot == Pivot::AsAnchor ? kAnchorSpans[int(anchor)].Center() : ShareOf(Align(pivot));
}

Rect UiRect::AreaIn(const Rect& parent) const {
    // `TopEdge` with size (-20, 80) in an 800 by 600 parent is 780 by 80, with its corner at
    // (-390, -80) from the pivot.
    const Vec2 extent = kAnchorSpans[int(anchor)].Size() * parent.Size() + size;
    const Vec2 corner = -extent * PivotShare();
    return {corner.x, corner.y, extent.x, extent.y};
}

Vec2 UiRect::PositionIn(const Rect& parent) const {
    const Rect& span = kAnchorSpans[int(anchor)];
    return parent.Min() + (span.Min() + span.Size() * PivotShare()) * parent.Size() + position;
}

Rect UiRect::Area() const { return AreaIn(ParentArea()); }
// The reverse of `AreaIn`: on an axis stretched along 800, a width of 700 is stored as -100, and
// it still follows later changes of the parent.
void UiRect::SetWidth(float width) { size.x = width - kAnchorSpans[int(anchor)].width * ParentArea().width; }
void UiRect::SetHeight(float height) { size.y = height - kAnchorSpans[int(anchor)].height * ParentArea().height; }
Vec2 UiRect::LocalPosition() const { return PositionIn(ParentArea()); }

void UiRect::SetLocalPosition(Vec2 local) {
    // With the position cleared, `LocalPosition` returns the bare anchor point, which is what must
    // be subtracted.
    position = {};
    position = local - LocalPosition();
}

Vec2 UiRect::CanvasPosition() const { return ToCanvas(Object()).origin; }

void UiRect::SetCanvasPosition(Vec2 onCanvas) {
    const Vec2 local = ToCanvas(Object()->Parent()).Undo(onCanvas);
    // A parent scaled to zero has no inverse, so the object then stays where it is.
    if (IsFinite(Vec3(local, 0))) SetLocalPosition(local);
}

Placement Placement::Of(const SceneObject& object, Vec2 position) {
    const Quat rotation = object.LocalRotation();
    const Vec3 scale = object.LocalScale();
    return {Vec2(rotation * kRight) * scale.x, Vec2(rotation * kUp) * scale.y, position};
}

Vec2 Placement::Undo(Vec2 point) const {
    const Vec2 offset = point - origin;
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    // Solves for both coordinates by Cramer's rule. With scale 2 and origin (10, 0), the point
    // (30, 8) gives (40, 16) / 4 = (10, 4).
    return Vec2(offset.x * yAxis.y - offset.y * yAxis.x, offset.y * xAxis.x - offset.x * xAxis.y) / determinant;
}

Placement Placement::operator*(const Placement& inner) const {
    return {xAxis * inner.xAxis.x + yAxis * inner.xAxis.y, xAxis * inner.yAxis.x + yAxis * inner.yAxis.y,
            Apply(inner.origin)};
}

float Placement::Scale() const { return std::max(Length(xAxis), Length(yAxis)); }

Rect Placement::BoxAround(const Rect& area) const {
    // Absolute values make the box cover a rolled area: 4 by 2 turned a quarter becomes 2 by 4.
    const Vec2 extent = glm::abs(xAxis) * area.width + glm::abs(yAxis) * area.height;
    const Vec2 corner = Apply(area.Center()) - extent / 2.0f;
    return {corner.x, corner.y, extent.x, extent.y};
}

}  // namespace palisk
