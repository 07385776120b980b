#pragma once

namespace palisk {

/// Keyboard keys by their place on a US layout, then the buttons shared by all joysticks.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod, KeypadEnter,
    Escape, Return, Space, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    BackQuote, Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Comma, Period, Slash, SysReq,
    MouseLeft, MouseRight, MouseMiddle,
    JoystickA, JoystickB, JoystickStart,
    Count
};
// clang-format on

/// The key `steps` places after `first`, for the runs of letters, digits and keypad digits.
constexpr Key operator+(Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); }

}  // namespace palisk
