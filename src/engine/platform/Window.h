#pragma once

#include "engine/platform/Screen.h"

struct SDL_Window;
union SDL_Event;

namespace palisk {

/// What the files of this folder share. Not for use outside it.
struct Window {
    static inline SDL_Window* handle = nullptr;
    static inline Resolution picture{1280, 720, 60};
    static inline Resolution size{1280, 720, 60};  // in the pointer's units, as the display server has it
    static inline bool fullScreen = false;
    static inline bool scaled = false;  // a full screen showing a picture of another size

    /// Makes the size and the picture follow the window's size.
    static void FitPicture();
    /// The window's size in pixels, as the display server has it.
    static void DrawableSize(int& width, int& height);
    /// The window's size as an X server has it, where SDL may believe another: without a window manager, a request
    /// for the full screen changes only what SDL believes. False under any other display server.
    static bool ServerSize(int& width, int& height);
    /// True for the display server's event that the window was moved or resized.
    static bool IsServerResize(const SDL_Event& event);
    /// Feeds `Input` and follows resizing and closing.
    static void ReadEvents();
};

}  // namespace palisk
