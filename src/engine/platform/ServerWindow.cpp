// Kept apart because the X11 header defines names such as None and Bool as macros.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include "engine/platform/Window.h"

namespace palisk {

bool Window::ServerSize(int& width, int& height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!handle || !SDL_GetWindowWMInfo(handle, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool Window::IsServerResize(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& sent = event.syswm.msg->msg.x11.event;
    return sent.type == ConfigureNotify;
}

}  // namespace palisk
