#pragma once

#include "camera_audio/audio/VirtualAudioSource.h"
#include "engine/core/Curve.h"

namespace palisk {

/// Base of the kinds that work out the volume for a distance themselves, by the real source's roll-off mode.
class VirtualAudioSource_SimulatedRolloff : public VirtualAudioSource {
public:
    void SetRolloff(RolloffMode mode) override;
    /// Takes the real source's roll-off mode over.
    void UpdateRolloffDelegate();

    float GetDistanceAdjustedVolume(float distance) const { return (this->*volumeAdjustmentFunction)(distance); }
    float GetDistanceAdjustedVolumeLinear(float distance) const;
    float GetDistanceAdjustedVolumeLogarithmic(float distance) const;
    float GetDistanceAdjustedVolumeCustom(float distance) const { return customRolloff.Evaluate(distance); }

    float volumeScalar = -0.1f;                  // slope
    float volumeInsideParenthesisAddition = 0;   // metres added to the distance
    float volumeOutsideParenthesisAddition = 1;  // added to the result
    Curve customRolloff;                         // metres to volume

private:
    using Self = VirtualAudioSource_SimulatedRolloff;
    float (Self::*volumeAdjustmentFunction)(float) const = &Self::GetDistanceAdjustedVolumeLogarithmic;
};

}  // namespace palisk
