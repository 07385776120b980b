/*
 * Link arms the pair. Destroy, whether called directly, by the timer or by the late-frame watch,
 * disarms it, ends the virtual source and gives up the object.
 */
#include "camera_audio/audio/VirtualAudioReference.h"

#include "camera_audio/audio/VirtualAudioSource_ClosestListenerOnly.h"
#include "framework/resources/Pools.h"

namespace palisk {

REGISTER_CLASS(VirtualAudioReference, Component, virtualAudioSource);

void VirtualAudioReference::Link(Ref<VirtualAudioSource_ClosestListenerOnly> source) {
    virtualAudioSource = source;
    linked = true;
}

void VirtualAudioReference::Destroy() {
    // Cleared first, so a repeated call, or a late frame on an unlinked object, can't return the
    // object to the pool twice.
    if (!std::exchange(linked, false)) return;
    // A timer still running from this use would otherwise cut off the next sound that is given
    // this pooled object.
    StopRoutines();
    if (const auto source = std::exchange(virtualAudioSource, nullptr)) {
        source->Stop();
        source->DestroyComponent();
    }
    if (!pooled) return Object()->Destroy();
    Object()->name = kPoolName;
    Pools::ReturnObjectToPool(kPoolName, Object());
}

void VirtualAudioReference::DestroyAfter(float seconds) { Run(EndAfter(seconds)); }

Routine VirtualAudioReference::EndAfter(float seconds) {
    co_await RealSeconds(seconds);
    Destroy();
}

void VirtualAudioReference::OnLateFrame() {
    // Watched from here, because a source on an emitter that was never active dies without running a hook.
    if (!virtualAudioSource) Destroy();
}

void VirtualAudioReference::OnDestroy() {
    // Reached when the object itself goes without Destroy; the virtual source sits on another
    // object and would outlive it.
    if (virtualAudioSource) virtualAudioSource->DestroyComponent();
}

}  // namespace palisk
