#pragma once

#include <vector>

#include "engine/audio/SoundClip.h"

namespace palisk {

/// A data asset: clips that are played together.
class AudioCueData : public Asset {
public:
    bool random = false;  // plays `randomAmount` of the clips instead of all; 2D only
    int randomAmount = 1;
    bool allowDuplicates = false;  // one play may pick a clip twice
    std::vector<std::shared_ptr<SoundClip>> clips;
};

}  // namespace palisk
