// Where the mix goes: to the speakers, into memory and a file, or (until one is opened) nowhere, in which case nothing
// is decoded or mixed. The game behaves the same in all three. A limiter keeps the mix from clipping.
#pragma once

#include <filesystem>
#include <span>
#include <vector>

namespace palisk {

struct VoiceRequest;

namespace SoundOutput {

inline constexpr int kSampleRate = 44100;

/// False when the machine has no sound device.
bool OpenDevice();
/// Mixes exactly one frame's worth of stereo sound each frame, however fast frames run, and records it to `wavFile`
/// if one is given. False when that cannot be written.
bool OpenCapture(const std::filesystem::path& wavFile = {});
/// Also completes the recording.
void Close();
bool IsOpen();

/// While capturing: the last frame's samples, left and right in turn.
std::span<const float> LastCapture();
/// How many sounds are being mixed.
int VoiceCount();

/// For the sound stage: everything that should be heard this frame.
void Submit(std::vector<VoiceRequest>& requests);

}  // namespace SoundOutput
}  // namespace palisk
