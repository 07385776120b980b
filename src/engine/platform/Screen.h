#pragma once

namespace palisk {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // hertz

    bool operator==(const Resolution&) const = default;
};

/// The picture the game draws: the window's drawable area, or an off-screen one of 1280 x 720 until told otherwise.
class Screen {
public:
    static int Width();
    static int Height();
    static Resolution CurrentResolution();
    /// The mode of the monitor that shows the window; the picture's own size when there is no window.
    static Resolution DisplayResolution();
    /// Dots an inch, 0 when unknown.
    static float Dpi();

    static bool IsFullScreen();
    static void SetFullScreen(bool fullScreen);
    /// Takes effect at once. A window is resized; a full screen keeps its mode and shows the picture scaled.
    static void SetResolution(int width, int height, bool fullScreen);
};

/// The mouse pointer. A locked one is hidden and held in the window, and only reports movement.
class Cursor {
public:
    static bool IsVisible();
    static void SetVisible(bool visible);
    static bool IsLocked();
    static void SetLocked(bool locked);
};

}  // namespace palisk
