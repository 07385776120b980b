// Sound files as interleaved samples in -1..1. A frame is one sample of every channel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

struct sf_private_tag;

namespace palisk {

class SoundReader {
public:
    /// Throws unless the file holds mono or stereo sound.
    explicit SoundReader(const std::filesystem::path& path);
    SoundReader(const SoundReader&) = delete;
    ~SoundReader();

    std::int64_t Frames() const { return frames; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }

    void Seek(std::int64_t frame);
    /// The next `count` frames; fewer at the end of the file.
    std::vector<float> Read(std::int64_t count);

private:
    sf_private_tag* file = nullptr;
    std::int64_t frames = 0;
    int sampleRate = 0;
    int channels = 0;
};

/// Writes Ogg Vorbis to a path that ends in ".ogg", otherwise 16-bit WAV. The file is complete once this is destroyed.
class SoundWriter {
public:
    /// Throws when the file cannot be made.
    SoundWriter(const std::filesystem::path& path, int sampleRate, int channels);
    SoundWriter(const SoundWriter&) = delete;
    ~SoundWriter();

    /// False when the disk took less than all of it.
    bool Write(std::span<const float> samples);

private:
    sf_private_tag* file = nullptr;
};

}  // namespace palisk
