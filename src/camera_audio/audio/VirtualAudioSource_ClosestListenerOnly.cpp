/*
 * Plays one real sound where the nearest listener would hear it. BeginPass picks that listener and
 * starts the clip, then Adjust moves the real source to the matching place, or stops it when no
 * listener is left.
 */
#include "camera_audio/audio/VirtualAudioSource_ClosestListenerOnly.h"

#include "camera_audio/audio/VirtualAudioListener.h"

namespace palisk {

REGISTER_CLASS(VirtualAudioSource_ClosestListenerOnly, VirtualAudioSource, force3DSoundOnStartup,
               lockPlayingClipToListener);

void VirtualAudioSource_ClosestListenerOnly::Initialize() {
    if (force3DSoundOnStartup) SetPanLevel(1);
    VirtualAudioSource::Initialize();
}

Ref<VirtualAudioListener> VirtualAudioSource_ClosestListenerOnly::GetClosestListener() const {
    const Vec3 position = Object()->Position();
    Ref<VirtualAudioListener> returnListener;
    float minSqrDist = kInfinity;
    for (const Ref<VirtualAudioListener>& listener : VirtualAudioListener::allListeners) {
        // Squared distances rank the same as real ones, 3 m and 4 m as 9 and 16, so no root is
        // needed.
        const float sqrDist = LengthSquared(listener->Object()->Position() - position);
        if (sqrDist < minSqrDist) {
            minSqrDist = sqrDist;
            returnListener = listener;
        }
    }
    return returnListener;
}

void VirtualAudioSource_ClosestListenerOnly::BeginPass(float delay) {
    closestListener = GetClosestListener();
    if (closestListener) source->PlayDelayed(delay);
}

void VirtualAudioSource_ClosestListenerOnly::Adjust() {
    // Unless locked, the sound jumps over to another listener as soon as that one is nearer.
    if (!lockPlayingClipToListener) closestListener = GetClosestListener();
    if (!closestListener) return source->Stop();
    source->Object()->SetPosition(closestListener->ToRealListener(Object()->Position()));
}

}  // namespace palisk
