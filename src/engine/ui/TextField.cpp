/*
 * Edits a text from the keyboard while its object is selected, and copies it to a label every
 * frame.
 */
#include "engine/ui/TextField.h"

#include "engine/input/Input.h"
#include "engine/ui/Label.h"

namespace palisk {

REGISTER_CLASS(TextField, Component, text, characterLimit, interactable);

bool TextField::HasFocus() const {
    const Ref<PointerEvents> events = PointerEvents::Current();
    return interactable && events && events->selected == Object();
}

void TextField::OnFrame() {
    if (HasFocus()) ReadKeyboard();
    // Asked again, because Return gives up the focus in ReadKeyboard. The bar goes into the label
    // only, for the first half of each second.
    const bool caret = HasFocus() && Repeat(Time::RealNow(), 1) < 0.5f;
    Object()->Require("Text")->GetComponent<Label>()->text = caret ? text + "|" : text;
}

void TextField::ReadKeyboard() {
    for (std::string_view typed = Input::TypedText(); !typed.empty();) {
        const std::size_t length = FirstCharacterLength(typed);
        if (characterLimit == 0 || std::ssize(DecodeUtf8(text)) < characterLimit) text += typed.substr(0, length);
        typed.remove_prefix(length);
    }
    // Takes off one whole character: of the bytes C3 A9, the loop removes A9 and the last pop
    // removes C3.
    if (Input::GetKeyDown(Key::Backspace) && !text.empty()) {
        while (text.size() > 1 && (text.back() & 0xC0) == 0x80) text.pop_back();
        text.pop_back();
    }
    if (Input::GetKeyDown(Key::Return)) {
        // Cleared first, so that a listener to OnSubmit can select another field.
        PointerEvents::Current()->selected = {};
        OnSubmit(text);
    }
}

}  // namespace palisk
