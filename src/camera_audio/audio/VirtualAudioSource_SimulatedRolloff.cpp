/*
 * Turns a distance into a volume through a member function pointer, which follows the roll-off
 * mode of the real source.
 */
#include "camera_audio/audio/VirtualAudioSource_SimulatedRolloff.h"

namespace palisk {

REGISTER_CLASS(VirtualAudioSource_SimulatedRolloff, VirtualAudioSource, volumeScalar, volumeInsideParenthesisAddition,
               volumeOutsideParenthesisAddition, customRolloff);

void VirtualAudioSource_SimulatedRolloff::SetRolloff(RolloffMode mode) {
    VirtualAudioSource::SetRolloff(mode);
    // Reads the mode back from the real source, so it has to come after the base call.
    UpdateRolloffDelegate();
}

void VirtualAudioSource_SimulatedRolloff::UpdateRolloffDelegate() {
    // Without a source the last choice stays, which is logarithmic at first.
    if (!source) return;
    switch (source->rolloffMode) {
        case RolloffMode::Logarithmic: volumeAdjustmentFunction = &Self::GetDistanceAdjustedVolumeLogarithmic; break;
        case RolloffMode::Linear: volumeAdjustmentFunction = &Self::GetDistanceAdjustedVolumeLinear; break;
        case RolloffMode::Custom: volumeAdjustmentFunction = &Self::GetDistanceAdjustedVolumeCustom; break;
    }
}

float VirtualAudioSource_SimulatedRolloff::GetDistanceAdjustedVolumeLinear(float distance) const {
    // With the defaults 4 m gives 1 - 0.1 * 4 = 0.6, and beyond 10 m the result is negative, as
    // nothing clamps it here.
    return volumeOutsideParenthesisAddition + volumeScalar * (volumeInsideParenthesisAddition + distance);
}

float VirtualAudioSource_SimulatedRolloff::GetDistanceAdjustedVolumeLogarithmic(float distance) const {
    return volumeScalar * std::log(volumeInsideParenthesisAddition + distance) + volumeOutsideParenthesisAddition;
}

}  // namespace palisk
