/*
 * Enabled views enter themselves in a shared list and share one real listener, around which
 * ToRealListener places their sounds.
 */
#include "camera_audio/audio/VirtualAudioListener.h"

#include "engine/audio/SoundListener.h"

namespace palisk {

REGISTER_CLASS(VirtualAudioListener, Component, pan2DForListener);

void VirtualAudioListener::OnEnable() {
    if (!sceneAudioListener) sceneAudioListener = SoundListener::Current();
    allListeners.push_back(this);
}

void VirtualAudioListener::OnDisable() { std::erase(allListeners, Ref(this)); }

Vec3 VirtualAudioListener::ToRealListener(Vec3 position) const {
    const Vec3 ears = sceneAudioListener ? sceneAudioListener->Object()->Position() : kZero;
    // Turns the offset into this view's axes but ignores the real listener's rotation: 3 m along
    // the view's own x becomes 3 m along world x from the ears.
    return ears + Object()->InverseTransformDirection(position - Object()->Position());
}

}  // namespace palisk
