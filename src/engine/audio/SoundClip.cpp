/*
 * One loader serves both endings: it copies the header's facts and the path, and the reader closes
 * on return.
 */
#include "engine/audio/SoundClip.h"

#include "engine/assets/Resources.h"
#include "engine/audio/SoundFile.h"

namespace palisk {
namespace {

std::shared_ptr<Asset> LoadClip(const std::filesystem::path& path, std::string_view) {
    const SoundReader reader(path);
    auto clip = std::make_shared<SoundClip>();
    clip->file = path;
    clip->frames = reader.Frames();
    clip->sampleRate = reader.SampleRate();
    clip->channels = reader.Channels();
    return clip;
}

}  // namespace

REGISTER_CLASS(SoundClip, Asset);
// Registered first, so a ".wav" is preferred to an ".ogg" of the same name.
REGISTER_LOADER(SoundClip, ".wav", LoadClip);
REGISTER_LOADER(SoundClip, ".ogg", LoadClip);

}  // namespace palisk
