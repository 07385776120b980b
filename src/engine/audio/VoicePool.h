#pragma once

#include <list>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace palisk {

/// One sound that should be heard now.
struct VoiceRequest {
    std::uint64_t id;  // the same from frame to frame while it plays on
    std::shared_ptr<SoundClip> clip;
    double position;  // seconds
    float gain;
    float pan;
    float pitch;
    bool loop;
    int priority;
};

/// Internal: gives the device's voices to the sounds that matter most. One that loses its voice fades out, and joins
/// in again at its proper position when there is room. Short clips are decoded once; long ones stream from their files.
class VoicePool {
public:
    static constexpr int kVoices = 48;

    VoicePool();
    ~VoicePool();

    void Update(std::vector<VoiceRequest>& requests);
    int Count() const { return int(voices.size()); }

private:
    class Voice;

    std::unique_ptr<Voice> Start(const VoiceRequest& request);

    std::map<std::uint64_t, std::unique_ptr<Voice>> voices;
    std::list<std::unique_ptr<Voice>> fading;
    std::map<std::string, unsigned> buffers;  // by file
};

}  // namespace palisk
