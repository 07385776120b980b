#pragma once

#include "engine/core/Component.h"

namespace palisk {

class VirtualAudioSource_ClosestListenerOnly;

/// Ties the object of a real source to the virtual source that plays it: when either goes, so does the other.
class VirtualAudioReference : public Component {
public:
    static constexpr const char* kPoolName = "VirtualAudioSource_Prefab";

    void Link(Ref<VirtualAudioSource_ClosestListenerOnly> source);
    /// Ends the sound and gives this object back to its pool; once for each Link.
    void Destroy();
    /// Counts real time, as clips do.
    void DestroyAfter(float seconds);

    Ref<VirtualAudioSource_ClosestListenerOnly> virtualAudioSource;
    bool pooled = true;  // otherwise the object is destroyed

private:
    void OnLateFrame() override;
    void OnDestroy() override;
    Routine EndAfter(float seconds);

    bool linked = false;
};

}  // namespace palisk
