#pragma once

#include <vector>

#include "engine/audio/SoundSource.h"

namespace palisk {

class SoundListener;
struct VoiceRequest;

/// Internal: the sources that have something to play. At the end of each frame it tells the output what should be
/// heard and moves their clocks on.
class SoundStage {
public:
    static void Enter(SoundSource& source);
    static void Step();

private:
    static void Request(const SoundSource& source, const SoundListener* listener, std::vector<VoiceRequest>& requests);
    static void Advance(SoundSource::Playback& playback, float pitch, bool loop);
};

}  // namespace palisk
