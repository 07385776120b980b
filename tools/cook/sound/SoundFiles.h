#pragma once

#include "cook/Recipe.h"
#include "cook/sound/Mastering.h"

namespace palisk::sound {

/// What an outside program wrote, at kSampleRate.
Channels ReadSound(const std::filesystem::path& file);
/// Adds the sound to the job's outputs under a resource path: long ones as Ogg Vorbis, short ones as WAV.
void WriteSound(cook::Job& job, const std::string& resource, const Channels& channels);

}  // namespace palisk::sound
