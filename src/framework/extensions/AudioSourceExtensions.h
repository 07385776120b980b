#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace palisk {

class SoundClip;
class VirtualAudioSource_ClosestListenerOnly;

/// Plays at a pitch of 1 less a random amount, so that repeated sounds differ. One variance means that much either way.
namespace AudioSourceExtensions {

using Source = Ref<VirtualAudioSource_ClosestListenerOnly>;

void PlayVariance(Source source, float minVariance, float maxVariance);
inline void PlayVariance(Source source, float variance) { PlayVariance(source, -variance, variance); }

/// Plays the clip once, over whatever the source is playing.
void PlayOnShotVariance(Source source, const std::shared_ptr<SoundClip>& clip, float minVariance, float maxVariance);
inline void PlayOnShotVariance(Source source, const std::shared_ptr<SoundClip>& clip, float variance) {
    PlayOnShotVariance(source, clip, -variance, variance);
}

}  // namespace AudioSourceExtensions
}  // namespace palisk
