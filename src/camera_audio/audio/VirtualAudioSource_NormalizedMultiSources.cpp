/*
 * Plays one sound for several listeners at once, by cloning the real source's object until there
 * is a copy for each. BeginPass fills the list and starts the copies, and Adjust then pairs copy
 * and listener by index. Disabling destroys the clones but keeps the first entry, the real source.
 */
#include "camera_audio/audio/VirtualAudioSource_NormalizedMultiSources.h"

#include "camera_audio/audio/VirtualAudioListener.h"

namespace palisk {

REGISTER_CLASS(VirtualAudioSource_NormalizedMultiSources, VirtualAudioSource, force3DSoundOnStartup, volume);

void VirtualAudioSource_NormalizedMultiSources::OnCreate() {
    CheckSource();
    sourceCopies.push_back(source);
}

void VirtualAudioSource_NormalizedMultiSources::OnEnable() {
    if (force3DSoundOnStartup && CheckSource()) SetPanLevel(1);
    VirtualAudioSource::OnEnable();
}

void VirtualAudioSource_NormalizedMultiSources::OnDisable() {
    VirtualAudioSource::OnDisable();
    KeepCopies(1);
}

void VirtualAudioSource_NormalizedMultiSources::CleanUpDuplicateSources() {
    // Never below 1, as entry 0 is the real source and must not be destroyed.
    KeepCopies(std::max<std::size_t>(VirtualAudioListener::allListeners.size(), 1));
}

void VirtualAudioSource_NormalizedMultiSources::KeepCopies(std::size_t count) {
    for (; sourceCopies.size() > count; sourceCopies.pop_back()) {
        if (sourceCopies.back()) sourceCopies.back()->Object()->Destroy();
    }
}

void VirtualAudioSource_NormalizedMultiSources::BeginPass(float delay) {
    sourceCopies.front() = source;  // it may have been set after creation
    listenersInPass = VirtualAudioListener::allListeners.size();
    // Clones of earlier passes are used again: with 3 entries and 4 listeners, just one is made.
    while (sourceCopies.size() < listenersInPass) {
        const Ref<SoundSource> copy = source->Object()->Clone()->GetComponent<SoundSource>();
        copy->group = source->group;
        sourceCopies.push_back(copy);
    }
    for (std::size_t i = 0; i < listenersInPass; ++i) {
        if (sourceCopies[i]) sourceCopies[i]->PlayDelayed(delay);
    }
}

void VirtualAudioSource_NormalizedMultiSources::Adjust() {
    const auto& listeners = VirtualAudioListener::allListeners;
    // Listeners may come or go during a pass, so the shorter list sets the limit.
    for (std::size_t i = 0; i < std::min(sourceCopies.size(), listeners.size()); ++i) {
        if (!sourceCopies[i]) continue;
        sourceCopies[i]->Object()->SetPosition(listeners[i]->ToRealListener(Object()->Position()));
        // The divisor stays as it was when the pass began: 0.8 for 4 listeners gives 0.2 each. At
        // least 1 avoids dividing by zero.
        sourceCopies[i]->volume = volume / float(std::max<std::size_t>(listenersInPass, 1));
    }
}

}  // namespace palisk
