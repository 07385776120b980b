// The mouse on the canvas. Only buttons and objects with an IPointerDownHandler catch it, anywhere in their rectangle,
// and the topmost of them hides the rest: a panel that fills the screen shields whatever lies under it.
#pragma once

#include <optional>

#include "engine/core/Component.h"

namespace palisk {

struct PointerData {
    int pointerId = -1;  // the left mouse button
    Vec2 position;       // pixels from the lower left corner
    Ref<SceneObject> over;
    Ref<SceneObject> pressed;  // what the button went down on, while it is held
};

class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerData& pointer) = 0;

protected:
    ~IPointerDownHandler() = default;
};

/// Something to press. It lights up under the pointer; what a press does is up to the handlers on its object.
class Button : public Component {
public:
    bool interactable = true;  // when off it is dimmed and its handlers hear nothing
};

/// Turns presses on its object into an event.
class PointerTrigger : public Component, public IPointerDownHandler {
public:
    Event<const PointerData&> OnDown;

    void OnPointerDown(const PointerData& pointer) override { OnDown(pointer); }
};

/// Knows what the pointer is over and what has the keyboard, and delivers presses. A scene needs one.
class PointerEvents : public Component {
public:
    Ref<SceneObject> hovered;
    Ref<SceneObject> selected;  // pressed last

    static Ref<PointerEvents> Current();
    /// The topmost catcher at a pixel, over all canvases.
    static Ref<SceneObject> Pick(Vec2 pixel);
    /// Tells every running handler on `pointer.over`.
    void Press(const PointerData& pointer);

private:
    void OnEnable() override;
};

/// Feeds the mouse to the PointerEvents on its object, before the game's own frame hooks.
class MouseInputModule : public Component {
protected:
    std::optional<PointerData> mouse;  // none until its first frame

private:
    int Priority() const override { return -50; }
    void OnFrame() override;
};

}  // namespace palisk
