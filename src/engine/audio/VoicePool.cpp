#include "engine/audio/VoicePool.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/audio/SoundFile.h"
#include "engine/core/Frame.h"

namespace palisk {
namespace {

constexpr float kLongestResidentClip = 6;  // seconds
constexpr int kChunkFrames = 4096;
constexpr int kChunksAhead = 24;  // over two seconds, to play through a scene load
constexpr int kChunksPerUpdate = 2;
constexpr int kFadeUpdates = 3;                  // the device ramps a gain change over one of its own periods
constexpr float kSpeakerAngle = 30 * kDegToRad;  // a sound at this angle comes from one speaker alone
constexpr float kWidestPan = 0.85f;  // a little always stays in the far speaker, for the far end of the sofa

ALuint MakeBuffer(const SoundReader& reader, const std::vector<float>& samples) {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, reader.Channels() == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32, samples.data(),
                 ALsizei(samples.size() * sizeof(float)), reader.SampleRate());
    return buffer;
}

}  // namespace

class VoicePool::Voice {
public:
    /// Plays from the reader or else from the buffer; with neither it stays silent.
    Voice(const VoiceRequest& request, ALuint buffer, std::unique_ptr<SoundReader> reader) : stream(std::move(reader)) {
        alGenSources(1, &source);
        const auto frame = std::int64_t(request.position * request.clip->sampleRate);
        if (stream) {
            stream->Seek(frame);
        } else {
            alSourcei(source, AL_BUFFER, ALint(buffer));
            alSourcei(source, AL_SAMPLE_OFFSET, ALint(frame));
        }
        Follow(request);
        if (!stream) alSourcePlay(source);
    }

    ~Voice() {
        alSourceStop(source);
        if (stream) DropPlayedChunks();
        alDeleteSources(1, &source);
    }

    void Follow(const VoiceRequest& request) {
        const float angle = request.pan * kWidestPan * kSpeakerAngle;
        const ALfloat channelAngles[] = {kSpeakerAngle - 2 * std::max(angle, 0.0f),
                                         -kSpeakerAngle - 2 * std::min(angle, 0.0f)};
        alSource3f(source, AL_POSITION, std::sin(angle), 0, -std::cos(angle));
        alSourcefv(source, AL_STEREO_ANGLES, channelAngles);
        alSourcef(source, AL_GAIN, request.gain);
        alSourcef(source, AL_PITCH, request.pitch);
        if (stream) {
            Feed(request.loop);
        } else {
            alSourcei(source, AL_LOOPING, request.loop);
        }
    }

    /// True once it is silent.
    bool FadeOut() {
        alSourcef(source, AL_GAIN, 0);
        return ++fadedFor > kFadeUpdates;
    }

private:
    ALint Query(ALenum property) const {
        ALint value = 0;
        alGetSourcei(source, property, &value);
        return value;
    }

    void DropPlayedChunks() {
        for (ALint played = Query(AL_BUFFERS_PROCESSED); played > 0; --played) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            alDeleteBuffers(1, &buffer);
        }
    }

    void Feed(bool loop) {
        // Read first: a source that runs dry after the drop would replay its old chunks if it were restarted now.
        const bool playing = Query(AL_SOURCE_STATE) == AL_PLAYING;
        DropPlayedChunks();
        for (int i = 0; i < kChunksPerUpdate && Query(AL_BUFFERS_QUEUED) < kChunksAhead; ++i) {
            std::vector<float> samples = stream->Read(kChunkFrames);
            if (samples.empty() && loop) {
                stream->Seek(0);
                samples = stream->Read(kChunkFrames);
            }
            if (samples.empty()) break;
            const ALuint buffer = MakeBuffer(*stream, samples);
            alSourceQueueBuffers(source, 1, &buffer);
        }
        if (!playing && Query(AL_BUFFERS_QUEUED) > 0) alSourcePlay(source);
    }

    ALuint source = 0;
    std::unique_ptr<SoundReader> stream;
    int fadedFor = 0;  // updates
};

VoicePool::VoicePool() { alDistanceModel(AL_NONE); }

VoicePool::~VoicePool() {
    voices.clear();
    fading.clear();
    for (const auto& [file, buffer] : buffers) alDeleteBuffers(1, &buffer);
}

void VoicePool::Update(std::vector<VoiceRequest>& requests) {
    if (requests.size() > kVoices) {
        // A sound that has a voice counts as louder, so that two of a level do not trade one back and forth.
        constexpr float kHolderBonus = 1.25f;
        const auto rank = [&](const VoiceRequest& request) {
            return std::tuple(request.priority, -request.gain * (voices.contains(request.id) ? kHolderBonus : 1),
                              request.position);
        };
        std::ranges::nth_element(requests, requests.begin() + kVoices, {}, rank);
        requests.resize(kVoices);
    }

    std::map<std::uint64_t, std::unique_ptr<Voice>> kept;
    for (const VoiceRequest& request : requests) {
        if (auto held = voices.extract(request.id)) {
            held.mapped()->Follow(request);
            kept.insert(std::move(held));
        } else {
            kept[request.id] = Start(request);
        }
    }
    for (auto& [id, voice] : voices) fading.push_back(std::move(voice));
    voices = std::move(kept);
    fading.remove_if([](const std::unique_ptr<Voice>& voice) { return voice->FadeOut(); });
}

std::unique_ptr<VoicePool::Voice> VoicePool::Start(const VoiceRequest& request) {
    const SoundClip& clip = *request.clip;
    ALuint buffer = 0;
    std::unique_ptr<SoundReader> stream;
    Frame::Guard(nullptr, "decoding a sound", [&] {
        if (clip.Length() > kLongestResidentClip) {
            stream = std::make_unique<SoundReader>(clip.file);
            return;
        }
        ALuint& decoded = buffers[clip.file];
        if (!decoded) {
            SoundReader reader(clip.file);
            decoded = MakeBuffer(reader, reader.Read(reader.Frames()));
        }
        buffer = decoded;
    });
    return std::make_unique<Voice>(request, buffer, std::move(stream));
}

}  // namespace palisk
