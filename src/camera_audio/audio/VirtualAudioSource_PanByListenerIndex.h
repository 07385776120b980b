#pragma once

#include "camera_audio/audio/VirtualAudioSource_SimulatedRolloff.h"

namespace palisk {

/// A flat sound that leans to the side of the screen whose views are near it. Pan, volume and pitch are averages over
/// the listeners, each weighted by how loud the sound is for it.
class VirtualAudioSource_PanByListenerIndex : public VirtualAudioSource_SimulatedRolloff {
public:
    bool force2DSoundOnStartup = true;
    float baselineFunctionValue = 1;  // the roll-off value that counts as full weight
    float minimumFunctionValue = 0;   // the lowest weight
    float pitchBaseline = 1;
    float dopplerPitchRange = 0.05f;  // pitch change at dopplerMaxSpeed
    float dopplerMaxSpeed = 1;        // metres a second
    bool disableDoppler = false;

private:
    void OnEnable() override;
    void BeginPass(float delay) override;
    void Adjust() override;

    /// How fast the sound and one listener have closed in since the last frame, -1..1 of dopplerMaxSpeed.
    float Approach(std::size_t listenerIndex, Vec3 listenerPosition) const;
    void RememberPositions();

    Vec3 previousPosition;
    std::vector<Vec3> prevListenerPositions;
};

}  // namespace palisk
