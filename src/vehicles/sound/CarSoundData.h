#pragma once

#include "engine/core/SceneObject.h"
#include "vehicles/sound/VehicleSound.h"

namespace palisk {

class VirtualAudioSource_ClosestListenerOnly;

/// Five loops whose volume and pitch follow the car, and its one-shots. A missing clip is simply not heard.
class CarSoundData : public VehicleSound {
public:
    using Source = Ref<VirtualAudioSource_ClosestListenerOnly>;

    Source idleSound, engineSound, transmissionSound, driftSound, driftRoughSound;
    Source nitroSound, windSound, bump, exhaustFlame, exhaustNitroOff;
    float maxNitroVolume = 0.5f;
    float maxWindVolume = 2;

    void Initialize(Ref<HoverVehicleScript> car) override;
    void Update() override;
    void ResetNitro() override;
    void SetCollisionEffect(const Contact& contact) override;
    void SetEnabled(bool state) override;
    void Destroy() override;
    void Mute() override { SetMuted(true); }
    void UnMute() override { SetMuted(false); }

    /// Swaps the engine's clip for "Vehicles/" + name, and back to the set's own.
    void UpdateEngineSound(std::string_view name);
    void RestoreEngineSound();

private:
    std::array<Source, 5> Loops() const {
        return {idleSound, engineSound, transmissionSound, driftSound, driftRoughSound};
    }
    void StartLoops();
    void PrepareOneShots();
    void UpdateEngine();
    void UpdateNitro();
    void UpdateTyres();
    void SilenceLoops();
    void SetMuted(bool state);
    void GearUp();
    void GearDown();

    Ref<HoverVehicleScript> carScript;
    Ref<SceneObject> audio;  // carries the sources
    std::string carSound;    // the set's name
    std::vector<Source> allListeners;
    float minRange = 0;  // metres
    float maxRange = 0;
    float currentVolume = 1;  // follows the throttle
    bool floating = true;     // a wheel touched in the last frame
    bool previousNitroState = false;
    bool brakeToggle = true;  // the next braking may squeal
};

}  // namespace palisk
