/*
 * Deals one phone's messages out to frames and remembers which buttons and drag the game has been
 * told of. Push adds at the back, TakeFrame takes from the front as far as one frame may go, and
 * NoteDelivered records what went out. Abandon turns that record into releases, which leave
 * through TakeFrame as well.
 */
#include "service/room/InputQueue.h"

#include "engine/core/Text.h"

namespace palisk {
namespace {

constexpr std::size_t kMaxHeld = 32;  // more than any pad has buttons
constexpr std::string_view kTouchEntry = "Unknown";

struct Button {
    std::string entry;
    bool released;
};

std::vector<Button> ButtonsOf(const Json& message) {
    std::vector<Button> buttons;
    for (const auto& [key, value] : message.Members()) {
        const std::string& text = value.AsText();
        if (!Contains(key, "input") || text == kTouchEntry) continue;
        const bool released = Contains(text, "-up");
        // "a-up" gives the entry "a", released; "a" alone gives the same entry, pressed.
        buttons.push_back({released ? text.substr(0, text.find('-')) : text, released});
    }
    return buttons;
}

const std::string& TouchStateOf(const Json& message) { return message["data"]["state"].AsText(); }

}  // namespace

bool InputQueue::Push(Json message) {
    if (waiting.size() >= kCapacity) return false;
    waiting.push_back(std::move(message));
    return true;
}

void InputQueue::Abandon() {
    waiting.clear();
    // `held` is left as it is until TakeFrame delivers these, so a second Abandon before that
    // builds the same releases again.
    for (const std::string& entry : held) waiting.push_back(Json::Object({{"input", entry + "-up"}}));
    if (drag.IsNull()) return;
    drag.Set("state", "end");
    waiting.push_back(Json::Object({{"input", kTouchEntry}, {"data", drag}}));
}

std::vector<Json> InputQueue::TakeFrame() {
    std::vector<Json> frame;
    std::set<std::string> changed;
    bool chose = false;
    bool dragEnded = false;
    for (; !waiting.empty(); waiting.pop_front()) {
        const Json& message = waiting.front();
        const std::vector<Button> buttons = ButtonsOf(message);
        // With "a" and "a-up" waiting, the first frame gets "a" and the next "a-up". A frame's
        // first message passes whatever it holds, so the queue cannot get stuck.
        const bool hidesButton =
            std::ranges::any_of(buttons, [&](const Button& button) { return chose || changed.contains(button.entry); });
        if (hidesButton || (dragEnded && !TouchStateOf(message).empty())) break;

        for (const Button& button : buttons) {
            changed.insert(button.entry);
            chose |= button.released && message.Has("data");
        }
        dragEnded |= TouchStateOf(message) == "end";
        NoteDelivered(message);
        frame.push_back(message);
    }
    return frame;
}

void InputQueue::NoteDelivered(const Json& message) {
    for (const Button& button : ButtonsOf(message)) {
        if (button.released) {
            held.erase(button.entry);
        } else if (held.size() < kMaxHeld) {
            held.insert(button.entry);
        }
    }
    const std::string& touchState = TouchStateOf(message);
    if (!touchState.empty()) drag = touchState == "end" ? Json() : message["data"];
}

}  // namespace palisk
