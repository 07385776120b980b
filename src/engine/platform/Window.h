#pragma once

#include "engine/platform/Screen.h"

struct SDL_Window;

namespace palisk {

/// What the files of this folder share. Not for use outside it.
struct Window {
    static inline SDL_Window* handle = nullptr;
    static inline Resolution picture{1280, 720, 60};
    static inline bool fullScreen = false;
    static inline bool scaled = false;  // a full screen showing a picture of another size

    /// Makes the picture follow the window's size.
    static void FitPicture();
    /// Feeds `Input` and follows resizing and closing.
    static void ReadEvents();
};

}  // namespace palisk
