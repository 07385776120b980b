/*
 * Finds what lies under the mouse and passes presses on. Each frame MouseInputModule picks the
 * object at the mouse's pixel, stores it as hovered and, when the left button goes down, hands it
 * to PointerEvents::Press, which moves the selection and calls the handlers. The PointerEvents
 * enabled last is the current one.
 */
#include "engine/ui/Pointer.h"

#include <ranges>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace palisk {

REGISTER_CLASS(Button, Component, interactable);
REGISTER_CLASS(PointerTrigger, Component);
REGISTER_CLASS(PointerEvents, Component);
REGISTER_CLASS(MouseInputModule, Component);

namespace {
Ref<PointerEvents> current;
}

Ref<PointerEvents> PointerEvents::Current() { return current; }
void PointerEvents::OnEnable() { current = this; }

Ref<SceneObject> PointerEvents::Pick(Vec2 pixel) {
    for (const Ref<Canvas>& canvas : Canvas::All() | std::views::reverse) {
        if (const Ref<SceneObject> hit = canvas->Pick(pixel)) return hit;
    }
    return {};
}

void PointerEvents::Press(const PointerData& pointer) {
    // Set before the checks below: a press on nothing clears the selection, which takes the
    // keyboard from a text field, and a button that is not interactable is still selected.
    selected = pointer.over;
    if (!pointer.over) return;
    const Ref<Button> button = pointer.over->GetComponent<Button>();
    if (button && !button->interactable) return;
    // Listed first, because the first handler may hide the panel that the others are on.
    std::vector<Ref<IPointerDownHandler>> handlers;
    for (const Ref<Component>& component : pointer.over->GetComponents()) {
        if (component->IsRunning()) handlers.push_back(component.As<IPointerDownHandler>());
    }
    for (const Ref<IPointerDownHandler>& handler : handlers) {
        // Empty for a component that is no handler.
        if (handler) handler->OnPointerDown(pointer);
    }
}

void MouseInputModule::OnFrame() {
    const Ref<PointerEvents> events = Object()->GetOrAddComponent<PointerEvents>();
    if (!mouse) mouse.emplace();
    mouse->position = Input::MousePosition();
    mouse->over = events->hovered = PointerEvents::Pick(mouse->position);
    if (Input::GetMouseButtonDown(0)) {
        mouse->pressed = mouse->over;
        events->Press(*mouse);
    } else if (!Input::GetMouseButton(0)) {
        mouse->pressed = {};
    }
}

}  // namespace palisk
