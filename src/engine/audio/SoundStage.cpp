/*
 * Works out once a frame what each active source adds to the mix, and moves playback on whether or
 * not an output is open. Sources join through Enter and are dropped by Step when they have nothing
 * left to play. For each source that is not paused, requests are made before the clocks move, so a
 * clip is heard from the position it starts at. The requests of all sources are then submitted
 * together.
 */
#include "engine/audio/SoundStage.h"

#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundOutput.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Frame.h"

namespace palisk {
namespace {

constexpr float kHighestPitch = 3;
constexpr float kInaudible = 0.001f;  // gain
constexpr float kHeadRadius = 1;      // metres; within it a sound drifts to the middle instead of flipping sides

std::vector<Ref<SoundSource>> sources;

float HeardPitch(const SoundSource& source) { return source.pitch > 0 ? std::min(source.pitch, kHighestPitch) : 0; }

float Rolloff(const SoundSource& source, float distance) {
    // Returning early here also keeps a minimum distance of 0 from dividing 0 by 0 below.
    if (distance <= source.minDistance || source.rolloffMode == RolloffMode::Custom) return 1;
    if (source.rolloffMode == RolloffMode::Logarithmic) {
        // With distances of 1 and 500 the gain is 0.5 at 2 m, 0.1 at 10 m and stays at 0.002 from
        // 500 m on.
        return Clamp01(source.minDistance / std::min(distance, source.maxDistance));
    }
    return distance >= source.maxDistance ? 0 : InverseLerp(source.maxDistance, source.minDistance, distance);
}

}  // namespace

// Before scene loads, which may take long.
REGISTER_PHASE(End, -100, SoundStage::Step);

void SoundStage::Enter(SoundSource& source) {
    // The flag is true while the source is in the list, so several starts add it once and its
    // clocks do not run double.
    if (!std::exchange(source.onStage, true)) sources.push_back(&source);
}

void SoundStage::Step() {
    static std::vector<VoiceRequest> requests;
    const SoundListener* listener = SoundListener::Current().Get();
    const bool heard = SoundOutput::IsOpen();

    std::erase_if(sources, [](const Ref<SoundSource>& source) {
        // Clearing the flag along with the removal lets the source enter again later.
        if (source) source->onStage = source->main.clip || !source->oneShots.empty();
        return !source || !source->onStage;
    });
    for (const Ref<SoundSource>& each : sources) {
        SoundSource& source = *each;
        // A paused source stays in the list with its positions held, but makes no request, so its
        // voices fade out.
        if (source.paused || (listener && listener->paused && !source.ignoreListenerPause)) continue;
        if (heard) Request(source, listener, requests);
        Advance(source.main, HeardPitch(source), source.loop);
        for (SoundSource::Playback& shot : source.oneShots) Advance(shot, HeardPitch(source), false);
        std::erase_if(source.oneShots, [](const SoundSource::Playback& shot) { return !shot.clip; });
    }
    // Submitted even when empty: voices without a request have to fade, and a capture still
    // renders its frame.
    if (heard) SoundOutput::Submit(requests);
    requests.clear();
}

void SoundStage::Request(const SoundSource& source, const SoundListener* listener,
                         std::vector<VoiceRequest>& requests) {
    float gain = source.mute ? 0 : Clamp01(source.volume);
    if (source.group) gain *= source.group->Gain();
    if (listener && !source.ignoreListenerVolume) gain *= listener->volume;

    float pan = Clamp(source.pan, -1.0f, 1.0f);
    if (source.spatialBlend > 0) {
        Vec3 offset = source.Object()->Position();
        if (listener) offset = listener->Object()->InverseTransformDirection(offset - listener->Object()->Position());
        const float distance = Length(offset);
        // The sideways part of the direction, -1..1. A sound 0.25 m to the right gives 0.25
        // instead of 1, and a spread of 180 degrees brings it to 0.
        const float side = offset.x / std::max(distance, kHeadRadius) * std::cos(source.spread / 2 * kDegToRad);
        gain *= Lerp(1.0f, Rolloff(source, distance), source.spatialBlend);
        pan = Lerp(pan, side, source.spatialBlend);
    }

    const float pitch = HeardPitch(source);
    // Written as a negated comparison so that a gain that is not a number is rejected too.
    if (!(gain > kInaudible) || !std::isfinite(pan) || pitch == 0) return;
    const auto request = [&](const SoundSource::Playback& playback, bool loop) {
        if (!playback.clip || playback.delay > 0) return;
        requests.push_back({playback.id, playback.clip, playback.position, gain, pan, pitch, loop, source.priority});
    };
    request(source.main, source.loop);
    for (const SoundSource::Playback& shot : source.oneShots) request(shot, false);
}

void SoundStage::Advance(SoundSource::Playback& playback, float pitch, bool loop) {
    if (!playback.clip) return;
    if (playback.delay > 0) {
        Time::CountDown(playback.delay, Time::kFrame);
        // The frame that uses up the delay does not move the position, so the clip is first heard
        // in the next one.
        return;
    }
    playback.position += Time::kFrame * pitch;
    if (playback.position < playback.clip->Length()) return;
    if (loop) {
        // Keeps the overshoot: 2.01 s into a 2 s clip becomes 0.01 s. The id stays, as the voice
        // loops by itself.
        playback.position = std::fmod(playback.position, playback.clip->Length());
    } else {
        playback = {};
    }
}

}  // namespace palisk
