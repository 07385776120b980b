/*
 * Wraps input, screen and clipboard calls for game code.
 */
#include "framework/utils/Desktop.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace palisk::Utils {

Routine WaitForSecondsSkippable(float seconds) {
    // The end is fixed once, so frame times don't add up to an error. Zero seconds finishes
    // without waiting a frame.
    const double end = Time::PreciseNow() + seconds;
    while (Time::PreciseNow() < end && !Input::GetKeyUp(Key::Space)) co_await NextFrame();
}

Vec3 GetNormalizedMousePosition() {
    // On a 1920 by 1080 screen, (480, 540) gives (-0.25, 0, 0).
    return {Input::MousePosition() / Vec2(Screen::Width(), Screen::Height()) - 0.5f, 0};
}

void CopyTextToClipboard(std::string_view text) { Application::SetClipboard(std::string(text)); }

}  // namespace palisk::Utils
