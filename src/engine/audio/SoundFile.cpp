/*
 * Reads and writes sound files through libsndfile, as interleaved float samples. Both classes get
 * their handle from one helper that throws on failure, hold it for life and close it in their
 * destructors. A reader has a position that Seek sets and each Read moves on.
 */
#include "engine/audio/SoundFile.h"

#include <fmt/core.h>
#include <sndfile.h>

#include <algorithm>
#include <stdexcept>

namespace palisk {
namespace {

SNDFILE* Open(const std::filesystem::path& path, int mode, SF_INFO& info) {
    SNDFILE* file = sf_open(path.c_str(), mode, &info);
    if (!file) throw std::runtime_error(fmt::format("{}: {}", path.string(), sf_strerror(nullptr)));
    return file;
}

}  // namespace

SoundReader::SoundReader(const std::filesystem::path& path) {
    SF_INFO info{};
    file = Open(path, SFM_READ, info);
    frames = info.frames;
    sampleRate = info.samplerate;
    channels = info.channels;
    // The destructor does not run for a constructor that throws, so the handle is closed by hand
    // here.
    if (frames <= 0 || channels > 2) {
        sf_close(file);
        throw std::runtime_error(path.string() + ": holds no mono or stereo sound");
    }
}

SoundReader::~SoundReader() { sf_close(file); }

void SoundReader::Seek(std::int64_t frame) { sf_seek(file, std::clamp<std::int64_t>(frame, 0, frames), SEEK_SET); }

std::vector<float> SoundReader::Read(std::int64_t count) {
    std::vector<float> samples(count * channels);
    // The library returns the frames it really read, so the vector shrinks to those and is empty
    // at the end of the file.
    samples.resize(sf_readf_float(file, samples.data(), count) * channels);
    return samples;
}

SoundWriter::SoundWriter(const std::filesystem::path& path, int sampleRate, int channels) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = path.extension() == ".ogg" ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    file = Open(path, SFM_WRITE, info);
    // Samples beyond -1..1 are held at the limit; without this they could wrap round when
    // converted to integers.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

SoundWriter::~SoundWriter() { sf_close(file); }

bool SoundWriter::Write(std::span<const float> samples) {
    // The Vorbis encoder copies what it is given to the stack.
    constexpr std::size_t kBlock = 8192;
    for (std::size_t done = 0; done < samples.size(); done += kBlock) {
        // Counts samples, not frames: a full block is 4096 stereo frames.
        const auto count = sf_count_t(std::min(kBlock, samples.size() - done));
        if (sf_write_float(file, samples.data() + done, count) != count) return false;
    }
    return true;
}

}  // namespace palisk
