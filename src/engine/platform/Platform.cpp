/*
 * Gives the program an OpenGL ES 3 context, either with an SDL window or off screen through EGL.
 * OpenWindow makes the first kind and reports failure through LastError; RequireContext makes the
 * second when there is no context yet, and throws if it cannot. The window handle, its context and
 * the off-screen display are shared state that Close releases and clears. PumpEvents is registered
 * in the Input phase and works with or without a window.
 */
#include "engine/platform/Platform.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <epoxy/egl.h>

#include <stdexcept>
#include <string_view>

#include "engine/core/Frame.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"

namespace palisk {
namespace {

constexpr int kSmallestWindowWidth = 320;
constexpr int kSmallestWindowHeight = 180;

SDL_GLContext windowContext = nullptr;
EGLDisplay offScreenDisplay = EGL_NO_DISPLAY;
std::string lastError;

// The reason is stored before Close shuts SDL down, and whatever OpenWindow had already made is
// released.
bool FailToOpen(const std::string& reason) {
    lastError = reason;
    Platform::Close();
    return false;
}

bool CreateOffScreenContext() {
    // The loader ends the process when the library is missing, so look first.
    if (!dlopen("libEGL.so.1", RTLD_LAZY) ||
        !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        return false;
    }
    // The surfaceless platform needs no display server.
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return false;
    // eglCreateContext makes a context for whichever API is bound, so this has to come first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) return false;
    // Set only once the context is current, so HasContext never reports one that is half made.
    offScreenDisplay = display;
    return true;
}

void PumpEvents() {
    if (Window::handle) Window::ReadEvents();
    Input::BeginFrame();
}

}  // namespace

REGISTER_PHASE(Input, 0, PumpEvents);

bool Platform::OpenWindow(const std::string& title, int width, int height, bool fullScreen) {
    // Left to search for itself, SDL lets the display libraries complain on the terminal.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
        return FailToOpen("no display found");
    }
    // At default priority the hint gives way to a driver named in SDL_VIDEODRIVER.
    if (!SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
    // Otherwise SDL would catch SIGINT and SIGTERM itself and turn them into quit events. It reads
    // the hint while starting up.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return FailToOpen(std::string("cannot open the display: ") + SDL_GetError());
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // These drivers start without a display, so their success does not mean that anyone can see a
    // window.
    if (driver == "offscreen" || driver == "dummy") return FailToOpen("no display found");

    // The attributes must be set before the window is created, because they decide its pixel
    // format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the window only receives the finished picture
    Window::handle = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (Window::handle) windowContext = SDL_GL_CreateContext(Window::handle);
    // Without a window no context is tried, so this one test covers both failures.
    if (!windowContext) return FailToOpen(SDL_GetError());

    SDL_SetWindowMinimumSize(Window::handle, kSmallestWindowWidth, kSmallestWindowHeight);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // for the server's own word on the window's size
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // joysticks are optional
    Screen::SetFullScreen(fullScreen);
    return true;
}

bool Platform::HasWindow() { return Window::handle != nullptr; }
// A run without a window counts as focused.
bool Platform::HasFocus() { return !Window::handle || (SDL_GetWindowFlags(Window::handle) & SDL_WINDOW_INPUT_FOCUS); }
const std::string& Platform::LastError() { return lastError; }
bool Platform::HasContext() { return windowContext || offScreenDisplay != EGL_NO_DISPLAY; }
void Platform::WindowPixels(int& width, int& height) { Window::DrawableSize(width, height); }

// The context goes before its window, and both go before SDL. Since each part is tested and then
// cleared, this also works after a partial start or when called twice.
void Platform::Close() {
    if (windowContext) SDL_GL_DeleteContext(windowContext);
    if (Window::handle) SDL_DestroyWindow(Window::handle);
    if (SDL_WasInit(0)) SDL_Quit();
    if (offScreenDisplay != EGL_NO_DISPLAY) {
        // A context that is still current would outlive eglTerminate.
        eglMakeCurrent(offScreenDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglTerminate(offScreenDisplay);
    }
    windowContext = nullptr;
    Window::handle = nullptr;
    offScreenDisplay = EGL_NO_DISPLAY;
}

void Platform::RequireContext() {
    if (!HasContext() && !CreateOffScreenContext()) {
        throw std::runtime_error("Cannot draw: this machine offers no off-screen OpenGL ES 3 context");
    }
}

void Platform::SwapBuffers() {
    const int interval = Application::verticalSync ? 1 : 0;
    // No real interval is -1, so the first call sets it; after that SDL is asked only when
    // verticalSync changes.
    static int appliedInterval = -1;
    if (appliedInterval != interval) SDL_GL_SetSwapInterval(appliedInterval = interval);
    // Needs an open window, as an off-screen context has nothing to swap.
    SDL_GL_SwapWindow(Window::handle);
}

}  // namespace palisk
