#pragma once

#include "engine/ui/Pointer.h"

namespace palisk {

/// One line to type into, shown by the label on its child "Text". A press gives it the keyboard.
class TextField : public Component, public IPointerDownHandler {
public:
    std::string text;
    int characterLimit = 0;  // 0 sets none
    bool interactable = true;
    Event<const std::string&> OnSubmit;

    bool HasFocus() const;
    void OnPointerDown(const PointerData&) override {}

private:
    void OnFrame() override;
    void ReadKeyboard();
};

}  // namespace palisk
