/*
 * Keeps the listener enabled last; once that one stops running there is none, even if an earlier
 * one still runs.
 */
#include "engine/audio/SoundListener.h"

namespace palisk {
namespace {

Ref<SoundListener> current;

}  // namespace

REGISTER_CLASS(SoundListener, Component, volume);

Ref<SoundListener> SoundListener::Current() { return current && current->IsRunning() ? current : nullptr; }

void SoundListener::OnEnable() { current = this; }

}  // namespace palisk
