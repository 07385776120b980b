#pragma once

#include <string>
#include <string_view>

#include "engine/core/Maths.h"
#include "engine/input/Key.h"

namespace palisk {

/// The keyboard, mouse and joysticks of the machine that drives the screen.
///
/// The state is constant within a frame. "Down" and "Up" hold for exactly one frame, and a tap shorter than a frame
/// reports both. Named axes and buttons (an unknown name throws):
///
///   "Horizontal", "Vertical"   arrows, A/D and S/W, or the left stick; as buttons, any of those keys
///   "Fire1", "Fire2"           left Ctrl, left mouse button, joystick A; left Alt, right mouse button, joystick B
///   "Skip"                     Return, joystick Start
///   "Mouse X", "Mouse Y"       a tenth of the pixels moved this frame, y up
///   "Mouse ScrollWheel"        a tenth of the notches turned this frame
class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool AnyKeyDown();

    /// Buttons are numbered 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button) { return GetKey(Key::MouseLeft + button); }
    static bool GetMouseButtonDown(int button) { return GetKeyDown(Key::MouseLeft + button); }
    static bool GetMouseButtonUp(int button) { return GetKeyUp(Key::MouseLeft + button); }
    /// In screen pixels from the lower left corner; off the screen until the mouse first moves.
    static Vec2 MousePosition();

    /// -1..1. Keys ease in and out over a third of a second.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    /// UTF-8 text typed this frame.
    static const std::string& TypedText();

    // The feed. The window and tests report events at any time; they become visible at the next `BeginFrame`.
    static void FeedKey(Key key, bool held);
    static void FeedMouseMove(Vec2 position, Vec2 delta = {});
    static void FeedWheel(float notches);
    static void FeedStick(Vec2 deflection);
    static void FeedText(std::string_view text);
    static void BeginFrame();
    /// Lets go of every key and the stick and forgets the pointer and the eased axes, as at start-up.
    static void Reset();
};

}  // namespace palisk
