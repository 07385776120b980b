/*
 * Collects input between frames and answers queries about one fixed frame. The Feed calls write to
 * `pending`, and BeginFrame turns that into `current`, which the queries read, so an event shows
 * only after the next BeginFrame. BeginFrame also moves each binding's eased key value, which
 * GetAxis uses and GetAxisRaw skips.
 */
#include "engine/input/Input.h"

#include <fmt/format.h>

#include <algorithm>
#include <bitset>
#include <stdexcept>
#include <vector>

namespace palisk {
namespace {

// This is 0.05, so a key takes an axis from 0 to 1 in about 20 frames.
constexpr float kKeyAxisStep = 3.0f / 60;  // travel a frame
constexpr float kStickDeadZone = 0.19f;
constexpr float kMouseAxisScale = 0.1f;

using KeySet = std::bitset<static_cast<size_t>(Key::Count)>;

KeySet SetOf(std::initializer_list<Key> keys) {
    KeySet set;
    for (Key key : keys) set.set(static_cast<size_t>(key));
    return set;
}

struct State {
    KeySet held, down, up;
    Vec2 mouse{-1, -1}, mouseDelta{}, stick{};
    float wheel = 0;
    std::string text;
};

State current, pending;

float StickAxis(float deflection) {
    // Rescales what lies beyond the dead zone, so the value rises from 0 without a jump: 0.19
    // gives 0, 0.595 gives 0.5 and 1 gives 1.
    const float beyond = std::max(0.0f, std::abs(deflection) - kStickDeadZone) / (1 - kStickDeadZone);
    return std::copysign(beyond, deflection);
}

struct Binding {
    std::string_view name;
    KeySet positive = {}, negative = {};
    float (*analogue)() = [] { return 0.0f; };
    float eased = 0;

    KeySet Keys() const { return positive | negative; }
    // Opposite keys held together cancel to 0, and several keys of one side still count as 1.
    float KeyValue() const { return float((current.held & positive).any()) - float((current.held & negative).any()); }
    float StrongerOf(float keyValue) const {
        const float value = analogue();
        // The larger magnitude wins and a tie goes to the keys; the two never add up.
        return std::abs(value) > std::abs(keyValue) ? value : keyValue;
    }
};

Binding bindings[] = {
    {"Horizontal", SetOf({Key::RightArrow, Key::D}), SetOf({Key::LeftArrow, Key::A}),
     [] { return StickAxis(current.stick.x); }},
    {"Vertical", SetOf({Key::UpArrow, Key::W}), SetOf({Key::DownArrow, Key::S}),
     [] { return StickAxis(current.stick.y); }},
    {"Fire1", SetOf({Key::LeftControl, Key::MouseLeft, Key::JoystickA})},
    {"Fire2", SetOf({Key::LeftAlt, Key::MouseRight, Key::JoystickB})},
    {"Skip", SetOf({Key::Return, Key::JoystickStart})},
    {"Mouse X", {}, {}, [] { return current.mouseDelta.x * kMouseAxisScale; }},
    {"Mouse Y", {}, {}, [] { return current.mouseDelta.y * kMouseAxisScale; }},
    {"Mouse ScrollWheel", {}, {}, [] { return current.wheel * kMouseAxisScale; }},
};

const Binding& Find(std::string_view name) {
    const auto* found = std::ranges::find(bindings, name, &Binding::name);
    if (found == std::end(bindings)) throw std::invalid_argument(fmt::format("No input is named \"{}\"", name));
    return *found;
}

}  // namespace

bool Input::GetKey(Key key) { return current.held.test(static_cast<size_t>(key)); }
bool Input::GetKeyDown(Key key) { return current.down.test(static_cast<size_t>(key)); }
bool Input::GetKeyUp(Key key) { return current.up.test(static_cast<size_t>(key)); }
bool Input::AnyKeyDown() { return current.down.any(); }
Vec2 Input::MousePosition() { return current.mouse; }
const std::string& Input::TypedText() { return current.text; }

float Input::GetAxis(std::string_view name) {
    const Binding& binding = Find(name);
    return binding.StrongerOf(binding.eased);
}

float Input::GetAxisRaw(std::string_view name) {
    const Binding& binding = Find(name);
    return binding.StrongerOf(binding.KeyValue());
}

// Both sides count, so "Horizontal" is held for A as well as for D.
bool Input::GetButton(std::string_view name) { return (current.held & Find(name).Keys()).any(); }
bool Input::GetButtonDown(std::string_view name) { return (current.down & Find(name).Keys()).any(); }
bool Input::GetButtonUp(std::string_view name) { return (current.up & Find(name).Keys()).any(); }

void Input::FeedKey(Key key, bool held) {
    const auto index = static_cast<size_t>(key);
    // Repeats of a held key make no new press. A press and release within one frame set both
    // `down` and `up`, so GetKeyDown still reports a tap that GetKey misses.
    if (pending.held.test(index) == held) return;
    pending.held.set(index, held);
    (held ? pending.down : pending.up).set(index);
}

void Input::FeedMouseMove(Vec2 position, Vec2 delta) {
    pending.mouse = position;
    pending.mouseDelta += delta;
}

void Input::FeedWheel(float notches) { pending.wheel += notches; }
void Input::FeedStick(Vec2 deflection) { pending.stick = deflection; }
void Input::FeedText(std::string_view text) { pending.text += text; }

void Input::BeginFrame() {
    current = pending;
    pending = State{};
    // Lasting states carry over, while presses, releases, movement, wheel and text start afresh.
    // FeedKey needs `held` to tell a change from a repeat.
    pending.held = current.held;
    pending.mouse = current.mouse;
    pending.stick = current.stick;

    for (Binding& binding : bindings) {
        const float target = binding.KeyValue();
        // From 0.6 with only the opposite key held, the value drops to 0 and reaches -0.05 in this
        // same frame.
        if (target * binding.eased < 0) binding.eased = 0;  // reversing must not lag
        binding.eased += std::clamp(target - binding.eased, -kKeyAxisStep, kKeyAxisStep);
    }
}

void Input::Reset() {
    // Held keys are forgotten without an `up` being reported.
    current = pending = State{};
    for (Binding& binding : bindings) binding.eased = 0;
}

}  // namespace palisk
