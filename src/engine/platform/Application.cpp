#include "engine/platform/Application.h"

#include <SDL2/SDL.h>

#include <atomic>

#include "engine/platform/Window.h"

namespace palisk {
namespace {

std::atomic<bool> quitRequested = false;
std::string privateClipboard;

}  // namespace

void Application::Quit() { quitRequested = true; }
bool Application::QuitRequested() { return quitRequested; }

bool Application::OpenUrl(const std::string& url) {
    // The desktop's opener would also run local files and read a leading dash as an option.
    const bool isLink = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
    return isLink && Window::handle && SDL_OpenURL(url.c_str()) == 0;
}

std::string Application::Clipboard() {
    if (!Window::handle) return privateClipboard;
    char* text = SDL_GetClipboardText();
    std::string copy = text;
    SDL_free(text);
    return copy;
}

void Application::SetClipboard(const std::string& text) {
    privateClipboard = text;
    if (Window::handle) SDL_SetClipboardText(text.c_str());
}

}  // namespace palisk
