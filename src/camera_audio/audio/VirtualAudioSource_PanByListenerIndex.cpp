/*
 * Plays a single real source and expresses all listeners through its volume, pan and pitch. Adjust
 * weights each listener by the simulated roll-off, averages the three values, and stores the
 * positions that the next frame's Doppler shift is measured against.
 */
#include "camera_audio/audio/VirtualAudioSource_PanByListenerIndex.h"

#include "camera_audio/audio/VirtualAudioListener.h"

namespace palisk {

REGISTER_CLASS(VirtualAudioSource_PanByListenerIndex, VirtualAudioSource_SimulatedRolloff, force2DSoundOnStartup,
               baselineFunctionValue, minimumFunctionValue, pitchBaseline, dopplerPitchRange, dopplerMaxSpeed,
               disableDoppler);

void VirtualAudioSource_PanByListenerIndex::OnEnable() {
    UpdateRolloffDelegate();
    if (force2DSoundOnStartup && CheckSource()) SetPanLevel(0);
    VirtualAudioSource::OnEnable();
}

void VirtualAudioSource_PanByListenerIndex::BeginPass(float delay) {
    source->PlayDelayed(delay);
    // Without this the first Adjust would take any move since the last clip for speed.
    RememberPositions();
}

void VirtualAudioSource_PanByListenerIndex::Adjust() {
    const auto& listeners = VirtualAudioListener::allListeners;
    if (listeners.empty()) source->Stop();

    float weights = 0, volumes = 0, pans = 0, approaches = 0;
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        const Vec3 ears = listeners[i]->Object()->Position();
        const float loudness = GetDistanceAdjustedVolume(Distance(Object()->Position(), ears));
        const float weight = Clamp(loudness / baselineFunctionValue, minimumFunctionValue, 1.0f);
        weights += weight;
        // Volume is the weights' own weighted mean: weights 1 and 0.5 give 1.25 / 1.5 = 0.83. Pans
        // of -1 and 1 would then give -0.5 / 1.5 = -0.33.
        volumes += weight * weight;
        pans += weight * listeners[i]->pan2DForListener;
        approaches += weight * Approach(i, ears);
    }
    // Has to follow the loop, because Approach still needs the former positions there.
    RememberPositions();

    source->volume = weights > 0 ? volumes / weights : 0;
    if (!(weights > 0)) return;
    source->pan = pans / weights;
    if (!disableDoppler) source->pitch = pitchBaseline + approaches / weights * dopplerPitchRange;
}

float VirtualAudioSource_PanByListenerIndex::Approach(std::size_t listenerIndex, Vec3 listenerPosition) const {
    if (Time::Delta() <= 0 || dopplerMaxSpeed <= 0) return 0;
    const Vec3 position = Object()->Position();
    Vec3 motion = position - previousPosition;
    // Listeners are matched by index; for one without a stored position only the sound's own
    // motion counts.
    if (listenerIndex < prevListenerPositions.size()) motion -= listenerPosition - prevListenerPositions[listenerIndex];
    // The part of the motion along the line to the listener, positive when closing in: 0.5 m in
    // 0.1 s is 5 m/s, or 0.5 at a maximum of 10.
    const float speed = Dot(motion, Normalized(listenerPosition - position)) / Time::Delta();
    return Clamp(speed / dopplerMaxSpeed, -1.0f, 1.0f);
}

void VirtualAudioSource_PanByListenerIndex::RememberPositions() {
    previousPosition = Object()->Position();
    prevListenerPositions.clear();
    for (const auto& listener : VirtualAudioListener::allListeners) {
        prevListenerPositions.push_back(listener->Object()->Position());
    }
}

}  // namespace palisk
