#pragma once

#include "engine/core/Component.h"

namespace palisk {

/// The ears: 3D sources are heard from the listener enabled last, or from the world's origin without one.
class SoundListener : public Component {
public:
    static Ref<SoundListener> Current();

    float volume = 1;     // scales every source that does not ignore it
    bool paused = false;  // holds every source that does not ignore it

private:
    void OnEnable() override;
};

}  // namespace palisk
