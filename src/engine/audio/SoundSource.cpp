/*
 * Holds what a source is playing: one main playback that can be delayed, moved or looped, and any
 * number of one-shots over it. Each start or jump goes through Begin, which puts the source on the
 * sound stage; the stage then moves the positions on and clears playbacks that end. The analysis
 * methods read the clip's file again at the main position and leave playback untouched.
 */
#include "engine/audio/SoundSource.h"

#include <complex>

#include "engine/audio/SoundFile.h"
#include "engine/audio/SoundStage.h"

namespace palisk {

REGISTER_CLASS(SoundSource, Component, clip, volume, pitch, pan, spatialBlend, spread, rolloffMode, minDistance,
               maxDistance, priority, loop, mute, playOnAwake, ignoreListenerPause, ignoreListenerVolume, bypassEffects,
               dopplerLevel, velocityUpdateMode);

void SoundSource::OnEnable() {
    if (playOnAwake) Play();
}

SoundSource::Playback SoundSource::Begin(std::shared_ptr<SoundClip> played, double position, float delay) {
    static std::uint64_t lastId = 0;
    SoundStage::Enter(*this);
    // Ids start at 1 and are not reused, so a restarted clip is never taken for the voice that is
    // still sounding.
    return {std::move(played), ++lastId, position, delay};
}

void SoundSource::PlayDelayed(float seconds) {
    if (!IsRunning()) return;
    // A position set before the start is kept.
    main = Begin(clip, main.clip ? 0 : main.position, seconds);
    paused = false;
}

void SoundSource::PlayOneShot(std::shared_ptr<SoundClip> shot) {
    if (shot && IsRunning()) oneShots.push_back(Begin(std::move(shot), 0, 0));
}

void SoundSource::Stop() {
    main = {};
    oneShots.clear();
    paused = false;
}

// A voice seeks only when it is made, so a jump needs the new id that Begin gives. Without a clip
// this just stores the position for the next start.
void SoundSource::SetPlaybackTime(float seconds) { main = Begin(main.clip, std::max(seconds, 0.0f), main.delay); }

int SoundSource::TimeSamples() const { return clip ? int(std::lround(main.position * clip->sampleRate)) : 0; }

void SoundSource::SetTimeSamples(int frames) {
    if (clip) SetPlaybackTime(float(frames) / float(clip->sampleRate));
}

void SoundSource::GetOutputData(std::span<float> samples, int channel) const {
    std::ranges::fill(samples, 0.0f);
    if (!main.clip || paused || mute) return;
    SoundReader reader(main.clip->file);
    reader.Seek(std::llround(main.position * reader.SampleRate()));
    const std::vector<float> frames = reader.Read(std::ssize(samples));
    // A mono file answers for whichever channel is asked. Samples past the end of the file keep
    // the zeros from the fill above.
    const std::size_t stride = reader.Channels(), first = Clamp(channel, 0, reader.Channels() - 1);
    for (std::size_t i = 0; i < frames.size() / stride; ++i) samples[i] = frames[i * stride + first] * Clamp01(volume);
}

void SoundSource::GetSpectrumData(std::span<float> bands, int channel, SpectrumWindow window) const {
    std::vector<float> samples(bands.size() * 2);
    GetOutputData(samples, channel);
    const float turn = 2 * kPi / float(samples.size());
    if (window == SpectrumWindow::Hann) {
        // This window averages 1, so it leaves the level of a steady tone as it was.
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] *= 1 - std::cos(turn * float(i));
    }
    for (std::size_t band = 0; band < bands.size(); ++band) {
        const std::complex<double> step = std::polar(1.0, double(turn) * double(band));
        std::complex<double> sum;
        // Evaluates the Fourier sum as a polynomial, one multiplication per sample. The phase
        // differs from the usual form but the magnitude is the same. With 512 bands there are 1024
        // samples, and a full-scale sine centred on a band other than 0 sums to 512, which the
        // division turns into 1.
        for (float sample : samples) sum = sum * step + double(sample);
        bands[band] = float(std::abs(sum)) / float(bands.size());
    }
}

}  // namespace palisk
