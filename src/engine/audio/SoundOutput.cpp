#include "engine/audio/SoundOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/audio/SoundFile.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Log.h"

namespace palisk::SoundOutput {
namespace {

constexpr int kCaptureFrames = kSampleRate / 60;
// The whole mix is turned down this far before the limiter, so that the loudest moments of play (blasts on top of
// music) rarely reach its ceiling and are not squashed.
constexpr float kMasterGain = 0.8f;

/// An open device with its context current.
struct Output {
    ~Output() {
        voices.reset();
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unique_ptr<VoicePool> voices;
    std::vector<float> capture;  // empty when playing to speakers
    std::unique_ptr<SoundWriter> recording;
};

std::unique_ptr<Output> output;

/// The system's sound libraries print a screenful when they find no device; the caller says it in one line.
class SilencedErrors {
public:
    SilencedErrors() {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    ~SilencedErrors() {
        dup2(terminal, STDERR_FILENO);
        close(terminal);
    }

private:
    int terminal = dup(STDERR_FILENO);
};

bool Open(ALCdevice* device, std::vector<ALCint> attributes) {
    if (!device) return false;
    auto opened = std::make_unique<Output>();
    opened->device = device;
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_HRTF_SOFT, ALC_FALSE, 0});
    opened->context = alcCreateContext(device, attributes.data());
    if (!opened->context || !alcMakeContextCurrent(opened->context)) return false;
    alListenerf(AL_GAIN, kMasterGain);
    opened->voices = std::make_unique<VoicePool>();
    output = std::move(opened);
    // Registered after the library's own clean-up, so it runs before it.
    [[maybe_unused]] static const int closesAtExit = std::atexit(Close);
    return true;
}

}  // namespace

bool OpenDevice() {
    Close();
    const SilencedErrors silenced;
    return Open(alcOpenDevice(nullptr), {});
}

bool OpenCapture(const std::filesystem::path& wavFile) {
    Close();
    if (!Open(alcLoopbackOpenDeviceSOFT(nullptr), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                                   ALC_FLOAT_SOFT, ALC_FREQUENCY, kSampleRate})) {
        return false;
    }
    output->capture.resize(2 * kCaptureFrames);
    try {
        if (!wavFile.empty()) output->recording = std::make_unique<SoundWriter>(wavFile, kSampleRate, 2);
    } catch (const std::runtime_error& error) {
        Log::Error(error.what());
        Close();
    }
    return IsOpen();
}

void Close() { output.reset(); }

bool IsOpen() { return output != nullptr; }

std::span<const float> LastCapture() { return output ? std::span<const float>(output->capture) : std::span<float>(); }

int VoiceCount() { return output ? output->voices->Count() : 0; }

void Submit(std::vector<VoiceRequest>& requests) {
    output->voices->Update(requests);
    if (output->capture.empty()) return;

    // What is captured is exactly what the speakers would get.
    alcRenderSamplesSOFT(output->device, output->capture.data(), kCaptureFrames);
    if (output->recording && !output->recording->Write(output->capture)) {
        Log::Error("The sound recording could not be written and ends here.");
        output->recording.reset();
    }
}

}  // namespace palisk::SoundOutput
