#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/core/Asset.h"

namespace palisk {

/// A ".wav" or ".ogg" resource. Loading reads only its header: samples are decoded when a device needs them.
/// Its AssetName is the file's name without folder or ending ("Select_SFX").
class SoundClip : public Asset {
public:
    /// Seconds at pitch 1.
    float Length() const { return float(frames) / float(sampleRate); }

    std::filesystem::path file;
    std::int64_t frames = 0;
    int sampleRate = 44100;
    int channels = 1;  // 1 or 2
};

}  // namespace palisk
