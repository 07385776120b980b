/*
 * Registers the cue asset and its fields by name with the reflection system.
 */
#include "camera_audio/audio/AudioCueData.h"

#include "engine/core/Reflection.h"

namespace palisk {

REGISTER_CLASS(AudioCueData, Asset, random, randomAmount, allowDuplicates, clips);

}  // namespace palisk
