/*
 * Sets a new random pitch on a source and then starts the sound; the source keeps that pitch
 * afterwards.
 */
#include "framework/extensions/AudioSourceExtensions.h"

#include "camera_audio/audio/VirtualAudioSource_ClosestListenerOnly.h"

namespace palisk::AudioSourceExtensions {
namespace {

constexpr float kLowestPitch = 0.01f;

// A range of -0.1 to 0.1 gives a pitch between 0.9 and 1.1. The floor keeps it above zero when the
// variance reaches 1.
void VaryPitch(Source source, float minVariance, float maxVariance) {
    source->SetPitch(std::max(kLowestPitch, 1 - Random::Range(minVariance, maxVariance)));
}

}  // namespace

void PlayVariance(Source source, float minVariance, float maxVariance) {
    VaryPitch(source, minVariance, maxVariance);
    source->Play();
}

void PlayOnShotVariance(Source source, const std::shared_ptr<SoundClip>& clip, float minVariance, float maxVariance) {
    VaryPitch(source, minVariance, maxVariance);
    source->source->PlayOneShot(clip);
}

}  // namespace palisk::AudioSourceExtensions
