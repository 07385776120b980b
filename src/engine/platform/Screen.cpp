/*
 * Keeps the picture's size and the pointer's state, and passes changes on to SDL when there is a
 * window. The size lives in Window, shared with the event code, while the two pointer flags live
 * here. Setters record what was asked even without a window, so the getters agree with them in a
 * run that opens none.
 */
#include "engine/platform/Screen.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/platform/Window.h"

namespace palisk {
namespace {

bool cursorVisible = true;
bool cursorLocked = false;

}  // namespace

int Screen::Width() { return Window::picture.width; }
int Screen::Height() { return Window::picture.height; }
Resolution Screen::CurrentResolution() { return {Width(), Height(), DisplayResolution().refreshRate}; }
bool Screen::IsFullScreen() { return Window::fullScreen; }

Resolution Screen::DisplayResolution() {
    SDL_DisplayMode mode;
    if (!Window::handle || SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(Window::handle), &mode) != 0) {
        return Window::picture;
    }
    return {mode.w, mode.h, mode.refresh_rate};
}

float Screen::Dpi() {
    float dpi = 0;
    if (Window::handle) SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(Window::handle), &dpi, nullptr, nullptr);
    return dpi;
}

void Screen::SetFullScreen(bool fullScreen) {
    Window::fullScreen = fullScreen;
    // Cleared before FitPicture, which then lets the picture follow the window's pixels again;
    // without a window the picture keeps its size.
    Window::scaled = false;
    if (Window::handle) SDL_SetWindowFullscreen(Window::handle, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Window::FitPicture();
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // Comes first because it clears scaled and may refit the picture, undoing the lines below.
    // After (640, 360, true) later resizes leave the picture at 640 x 360.
    SetFullScreen(fullScreen);
    Window::scaled = fullScreen;
    Window::picture.width = std::max(1, width);
    Window::picture.height = std::max(1, height);
    if (Window::handle && !fullScreen) SDL_SetWindowSize(Window::handle, Width(), Height());
}

bool Cursor::IsVisible() { return cursorVisible; }
bool Cursor::IsLocked() { return cursorLocked; }

void Cursor::SetVisible(bool visible) {
    cursorVisible = visible;
    if (Window::handle) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Cursor::SetLocked(bool locked) {
    cursorLocked = locked;
    if (Window::handle) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

}  // namespace palisk
