#pragma once

#include <string>

namespace palisk {

/// The window and the OpenGL ES context. Events are read in the frame's Input phase and the picture is drawn in its
/// Draw phase, so a loop only needs:
///
///     if (!headless && !Platform::OpenWindow(title, 1280, 720, false)) Say(Platform::LastError());
///     while (!Application::QuitRequested()) Frame::Step(thereIsTimeToDraw);
///     Frame::Reset();
///     Platform::Close();
///
/// A run that opens no window and never draws touches neither SDL nor OpenGL.
class Platform {
public:
    /// False when there is no display or it lacks OpenGL ES 3; drawing then goes off screen.
    static bool OpenWindow(const std::string& title, int width, int height, bool fullScreen);
    static bool HasWindow();
    static bool HasFocus();
    static const std::string& LastError();

    /// Releases the window and the context; nothing may draw afterwards.
    static void Close();

    // For the renderer.

    /// Makes an off-screen context on first use when there is no window. Throws when the machine has none to give.
    static void RequireContext();
    static bool HasContext();
    static void WindowPixels(int& width, int& height);
    static void SwapBuffers();
};

}  // namespace palisk
