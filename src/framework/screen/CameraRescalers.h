#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

class CameraRescaleScript;

/// The registry of rescaled cameras. While it is not running, its operations do nothing.
class CameraRescalers : public Manager<CameraRescalers> {
public:
    static void Register(Ref<CameraRescaleScript> rescaler);
    static void DeRegister(Ref<CameraRescaleScript> rescaler);
    static void BuildStateList();
    /// Switches every rescaler and its camera off, until Enable gives each camera back the state that it had.
    static void Disable();
    static void Enable();
    /// A line for each rescaler.
    static std::string GetInfo();

private:
    struct Entry {
        Ref<CameraRescaleScript> rescaler;
        bool cameraWasOn = true;
    };

    std::vector<Entry> allCameraRescalers;
    bool hasDisableBeenCalled = false;
};

}  // namespace palisk
