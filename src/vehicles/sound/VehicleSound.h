#pragma once

#include "engine/core/Ref.h"

namespace palisk {

class HoverVehicleScript;
struct Contact;

/// A vehicle's sound set. One that was never initialised stays silent.
class VehicleSound : public Tracked {
public:
    bool enabled = false;
    bool initialized = false;
    bool mute = false;
    float pitch = 0;       // the engine's
    float volume = 0.55f;  // of the running noises

    virtual void Initialize(Ref<HoverVehicleScript>) {}
    /// Once a frame.
    virtual void Update() {}
    /// Lets a nitro that replaces another be heard from its start.
    virtual void ResetNitro() {}
    virtual void SetCollisionEffect(const Contact&) {}
    virtual void SetEnabled(bool state) { enabled = state; }
    virtual void Destroy() {}
    virtual void Mute() {}
    virtual void UnMute() {}
};

}  // namespace palisk
