/*
 * Compares the screen size with the last announced one each frame and, on a change, first switches
 * the camera rescalers and then tells the listeners.
 */
#include "framework/screen/zScreen.h"

#include "framework/screen/CameraRescalers.h"
#include "framework/screen/ScreenUtils.h"

namespace palisk {

REGISTER_MANAGER(zScreen);

namespace {
constexpr float kTiny = 10;  // pixels
}

void zScreen::OnFrame() {
    const Vec2 currentSize = ScreenUtils::GetScreenResolution();
    if (currentSize == startSize) return;
    Debug::LogWarning("{}Resolution changed to {}x{}", ClassLogName(), currentSize.x, currentSize.y);
    if (webGLRenderFallback) {
        // The shorter side decides: 1920x8 disables, 1920x1080 enables.
        std::min(currentSize.x, currentSize.y) <= kTiny ? CameraRescalers::Disable() : CameraRescalers::Enable();
    }
    startSize = currentSize;
    OnResolutionChanged();
}

}  // namespace palisk
