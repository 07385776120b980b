/*
 * Keeps a list of rescalers with the on or off state of each one's camera, so that they can be
 * switched off together and restored later. Register and DeRegister refresh the recorded states,
 * Disable takes a last record, and Enable plays it back. While hasDisableBeenCalled is set, the
 * records are frozen.
 */
#include "framework/screen/CameraRescalers.h"

#include "engine/render/Camera.h"
#include "framework/screen/CameraRescaleScript.h"

namespace palisk {

REGISTER_MANAGER(CameraRescalers);

void CameraRescalers::Register(Ref<CameraRescaleScript> rescaler) {
    if (!Instance()) return;
    // The state is taken here too, because BuildStateList does nothing while the cameras are
    // disabled.
    Instance()->allCameraRescalers.push_back({rescaler, rescaler->camera->IsEnabled()});
    BuildStateList();
}

void CameraRescalers::DeRegister(Ref<CameraRescaleScript> rescaler) {
    if (!Instance()) return;
    std::erase_if(Instance()->allCameraRescalers, [&](const Entry& entry) { return entry.rescaler == rescaler; });
    BuildStateList();
}

void CameraRescalers::BuildStateList() {
    if (!Instance() || Instance()->hasDisableBeenCalled) return;  // it would record them all as off
    for (Entry& entry : Instance()->allCameraRescalers) {
        entry.cameraWasOn = entry.rescaler->camera && entry.rescaler->camera->IsEnabled();
    }
}

void CameraRescalers::Disable() {
    if (!Instance() || Instance()->hasDisableBeenCalled) return;
    Debug::LogWarning("[CameraRescalers] All DISabling!");
    // Must come before the cameras go off and before the flag is set; otherwise the states to
    // restore would be lost.
    BuildStateList();
    for (const Entry& entry : Instance()->allCameraRescalers) {
        entry.rescaler->camera->SetEnabled(false);
        entry.rescaler->SetEnabled(false);
    }
    Instance()->hasDisableBeenCalled = true;
}

void CameraRescalers::Enable() {
    // Does nothing unless a Disable came before, so zScreen can call it at any change of size.
    if (!Instance() || !std::exchange(Instance()->hasDisableBeenCalled, false)) return;
    Debug::LogWarning("[CameraRescalers] All ENabling!");
    for (const Entry& entry : Instance()->allCameraRescalers) {
        entry.rescaler->camera->SetEnabled(entry.cameraWasOn);
        // Only the camera's state is recorded; the rescaler itself is switched on in any case.
        entry.rescaler->SetEnabled(true);
    }
}

std::string CameraRescalers::GetInfo() {
    if (!Instance()) return {};
    std::string info;
    int number = 0;
    for (const Entry& entry : Instance()->allCameraRescalers) {
        const Camera& camera = *entry.rescaler->camera;
        info += fmt::format("\t • {} @ {}x{} {} (x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f}) {}x{}. \n", ++number,
                            entry.rescaler->width, entry.rescaler->height, camera.IsEnabled() ? "True" : "False",
                            camera.rect.x, camera.rect.y, camera.rect.width, camera.rect.height,
                            camera.PixelRect().width, camera.PixelRect().height);
    }
    // Drops the last line break. An empty list has none, and pop_back on an empty string is
    // undefined.
    if (!info.empty()) info.pop_back();
    return info;
}

}  // namespace palisk
