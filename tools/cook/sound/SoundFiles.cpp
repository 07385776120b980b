/*
 * Translates between files, which interleave their channels, and Channels, which keep one Signal
 * for each.
 */
#include "cook/sound/SoundFiles.h"

#include "cook/Files.h"
#include "cook/sound/Effects.h"
#include "engine/audio/SoundFile.h"

namespace palisk::sound {

Channels ReadSound(const std::filesystem::path& file) {
    SoundReader reader(file);
    const std::vector<float> samples = reader.Read(reader.Frames());
    Channels channels(reader.Channels());
    for (size_t i = 0; i < samples.size(); ++i) channels[i % channels.size()].push_back(samples[i]);
    if (reader.SampleRate() != kSampleRate) {
        // A 22050 Hz file plays at rate 0.5, which doubles its samples and so keeps its pitch at
        // kSampleRate.
        for (Signal& channel : channels) Speed(channel, {{float(reader.SampleRate()) / kSampleRate}});
    }
    return channels;
}

void WriteSound(cook::Job& job, const std::string& resource, const Channels& channels) {
    constexpr float kLongestWav = 6;  // seconds
    const std::string ending = Duration(channels[0].size()) > kLongestWav ? ".ogg" : ".wav";

    std::vector<float> samples(channels[0].size() * channels.size());
    // Sample 5 of a stereo file is frame 2 of channel 1.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = channels[i % channels.size()][i / channels.size()];
    const std::filesystem::path file = job.ScratchFolder() / ("cooked" + ending);
    if (!SoundWriter(file, kSampleRate, int(channels.size())).Write(samples))
        job.Fail(0, "cannot write " + file.string());
    // The writer was a temporary of the condition above, so it is already destroyed when the file
    // is read back.
    job.Write(resource + ending, cook::ReadBytes(file).value());
}

}  // namespace palisk::sound
