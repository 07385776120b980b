// The place of an interface object inside its parent, in canvas units with y up.
//
//     - UiRect: {anchor: TopLeft, position: [40, -40], size: [300, 80]}
//     - UiRect: [TopLeft, [40, -40], [300, 80]]          the same
//     - UiRect: [Fill, 0, -20]                           the parent, less 10 on every side
//
// An object without one fills its parent. The object's own scale and its roll apply about the pivot; its 3D position
// plays no part, so move interface objects through this component.
#pragma once

#include "engine/core/Component.h"

namespace palisk {

/// One of the nine points of a rectangle.
enum class Align { Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
REFLECT_ENUM(Align, Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight);

/// (0, 0) for BottomLeft up to (1, 1) for TopRight.
Vec2 ShareOf(Align point);

class UiRect : public Component {
public:
    /// A point of the parent, or a line or area of it to stretch along.
    enum class Anchor {
        Center,
        Left,
        Right,
        Top,
        Bottom,
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight,
        Fill,
        TopEdge,
        BottomEdge,
        LeftEdge,
        RightEdge,
        Across,
        Upright
    };
    enum class Pivot { Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, AsAnchor };

    Anchor anchor = Anchor::Center;
    Vec2 position;  // the anchored position: from the anchor to the pivot
    Vec2 size;      // on a stretched axis, what is added to the parent's extent
    Pivot pivot = Pivot::AsAnchor;

    /// The object's rectangle; one that fills the parent is added when it has none.
    static Ref<UiRect> Of(Ref<SceneObject> object);
    /// The area of any interface object, measured from its own pivot.
    static Rect AreaOf(const SceneObject& object);

    /// The area measured from the pivot; its width and height are the real ones, stretched or not.
    Rect Area() const;
    /// Set the real extent and keep the anchors.
    void SetWidth(float width);
    void SetHeight(float height);

    /// The pivot measured from the parent's pivot.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 local);
    /// The pivot measured from the canvas's lower left corner.
    Vec2 CanvasPosition() const;
    void SetCanvasPosition(Vec2 onCanvas);

    /// The same as Area and LocalPosition, for a walk that already knows the parent's area.
    Rect AreaIn(const Rect& parent) const;
    Vec2 PositionIn(const Rect& parent) const;
    /// The area of an object without a rectangle, whose pivot is the middle of its parent.
    static Rect FillingArea(const Rect& parent) {
        return {-parent.width / 2, -parent.height / 2, parent.width, parent.height};
    }

private:
    Rect ParentArea() const;
    Vec2 PivotShare() const;
};
REFLECT_ENUM(UiRect::Anchor, Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Fill,
             TopEdge, BottomEdge, LeftEdge, RightEdge, Across, Upright);
REFLECT_ENUM(UiRect::Pivot, Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, AsAnchor);

/// A flat transform: scale, roll and offset.
struct Placement {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    /// Where an object with its pivot at `position` stands in its parent.
    static Placement Of(const SceneObject& object, Vec2 position);

    Vec2 Apply(Vec2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
    /// Not finite when the scale is zero.
    Vec2 Undo(Vec2 point) const;
    /// Applies `inner` first.
    Placement operator*(const Placement& inner) const;
    /// The larger of the two scales.
    float Scale() const;
    Rect BoxAround(const Rect& area) const;
};

}  // namespace palisk
