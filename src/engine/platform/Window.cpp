/*
 * Drains SDL's event queue and turns it into calls on Input, and keeps the window's size and the
 * picture's size current. Keys and buttons go through tables from SDL codes to Key values, and
 * codes without an entry are dropped. Pointer positions are scaled from window units to picture
 * pixels, so they rely on FitPicture having followed the latest resize.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <utility>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace palisk {
namespace {

/// Consecutive scan codes that map to consecutive keys.
struct KeyRun {
    SDL_Scancode code;
    Key key;
    // Scan codes 1 to 9 are consecutive and 0 comes after 9, so the digits need two runs: one of
    // length 1 for 0 and one of length 9.
    int length = 1;
};

// clang-format off
constexpr KeyRun kKeyRuns[] = {
    {SDL_SCANCODE_A, Key::A, 26}, {SDL_SCANCODE_F1, Key::F1, 12},
    {SDL_SCANCODE_0, Key::Digit0}, {SDL_SCANCODE_1, Key::Digit1, 9},
    {SDL_SCANCODE_KP_0, Key::Keypad0}, {SDL_SCANCODE_KP_1, Key::Keypad1, 9},
    {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus}, {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},
    {SDL_SCANCODE_KP_MULTIPLY, Key::KeypadMultiply}, {SDL_SCANCODE_KP_DIVIDE, Key::KeypadDivide},
    {SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod}, {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
    {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_RETURN, Key::Return}, {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_TAB, Key::Tab}, {SDL_SCANCODE_BACKSPACE, Key::Backspace}, {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_INSERT, Key::Insert}, {SDL_SCANCODE_HOME, Key::Home}, {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp}, {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_UP, Key::UpArrow}, {SDL_SCANCODE_DOWN, Key::DownArrow},
    {SDL_SCANCODE_LEFT, Key::LeftArrow}, {SDL_SCANCODE_RIGHT, Key::RightArrow},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl}, {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt}, {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_GRAVE, Key::BackQuote}, {SDL_SCANCODE_MINUS, Key::Minus, 5},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon, 2}, {SDL_SCANCODE_COMMA, Key::Comma, 3},
    {SDL_SCANCODE_PRINTSCREEN, Key::SysReq}, {SDL_SCANCODE_SYSREQ, Key::SysReq},
};
// clang-format on

constexpr std::pair<int, Key> kMouseButtons[] = {
    {SDL_BUTTON_LEFT, Key::MouseLeft}, {SDL_BUTTON_RIGHT, Key::MouseRight}, {SDL_BUTTON_MIDDLE, Key::MouseMiddle}};
constexpr std::pair<int, Key> kJoystickButtons[] = {{SDL_CONTROLLER_BUTTON_A, Key::JoystickA},
                                                    {SDL_CONTROLLER_BUTTON_B, Key::JoystickB},
                                                    {SDL_CONTROLLER_BUTTON_START, Key::JoystickStart}};

// The offset into the run is carried over to the key: F3 lies 2 after F1, so it feeds Key::F1 + 2.
// This holds only while the Key values of a run are consecutive too.
void FeedScanCode(int code, bool held) {
    for (const KeyRun& run : kKeyRuns) {
        if (code >= run.code && code < run.code + run.length) Input::FeedKey(run.key + (code - run.code), held);
    }
}

// The parameter is a reference to an array of exactly three, so a table that grows needs this
// bound changed as well.
void FeedButton(const std::pair<int, Key> (&table)[3], int button, bool held) {
    for (const auto& [code, key] : table) {
        if (code == button) Input::FeedKey(key, held);
    }
}

// Goes through a fraction of the window, because the picture may have another size, and flips y to
// run upwards. In a 1280 x 720 window with a 640 x 360 picture, the pointer at (0, 719) becomes
// (0.25, 0.25): the half aims at the pixel's centre. The delta is passed on unscaled.
void FeedPointer(int x, int y, Vec2 delta) {
    const Vec2 fraction((x + 0.5f) / Window::size.width, 1 - (y + 0.5f) / Window::size.height);
    Input::FeedMouseMove(fraction * Vec2(Window::picture.width, Window::picture.height), delta);
}

// Reads both axes afresh, since an axis event tells of one and the stick is fed as a pair.
// Dividing by 32768 maps SDL's range to -1 up to just under 1; y is negated because SDL counts
// down as positive.
void FeedStick(SDL_JoystickID id) {
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(id);
    const auto axis = [pad](SDL_GameControllerAxis which) { return SDL_GameControllerGetAxis(pad, which) / 32768.0f; };
    Input::FeedStick({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)});
}

}  // namespace

void Window::FitPicture() {
    if (!handle) return;
    if (!ServerSize(size.width, size.height)) SDL_GetWindowSize(handle, &size.width, &size.height);
    // A scaled picture keeps the size it was given, while the window's size above is still updated
    // for the pointer.
    if (!scaled) DrawableSize(picture.width, picture.height);
}

// Needs an open window, which FitPicture has checked. SDL's drawable size may exceed its window
// size on a high-density display, hence the separate query.
void Window::DrawableSize(int& width, int& height) {
    if (!ServerSize(width, height)) SDL_GL_GetDrawableSize(handle, &width, &height);
}

void Window::ReadEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT:
                // SDL sends this event for resizes by the program as well as by the user.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitPicture();
                break;
            case SDL_SYSWMEVENT:
                // Catches resizes that SDL itself may not notice. SDL leaves these events off
                // until SDL_EventState enables them.
                if (IsServerResize(event)) FitPicture();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: FeedScanCode(event.key.keysym.scancode, event.type == SDL_KEYDOWN); break;
            case SDL_TEXTINPUT: Input::FeedText(event.text.text); break;
            case SDL_MOUSEMOTION:
                FeedPointer(event.motion.x, event.motion.y, Vec2(event.motion.xrel, -event.motion.yrel));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // The position goes in before the button, so that a click counts where it happened
                // even if no motion event came first.
                FeedPointer(event.button.x, event.button.y, {});
                FeedButton(kMouseButtons, event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEWHEEL: Input::FeedWheel(static_cast<float>(event.wheel.y)); break;
            // Here which is a device index, but in the removal event below it is an instance id.
            // Only an opened pad sends axis and button events.
            case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(event.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
                // An unplugged pad sends no more axis events, so its last push would otherwise
                // stay in force.
                Input::FeedStick({});
                break;
            case SDL_CONTROLLERAXISMOTION: FeedStick(event.caxis.which); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                FeedButton(kJoystickButtons, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            default: break;
        }
    }
}

}  // namespace palisk
