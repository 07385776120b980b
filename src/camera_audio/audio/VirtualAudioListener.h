#pragma once

#include "engine/core/Component.h"

namespace palisk {

class SoundListener;

/// The ears of one player's view; belongs on its camera's object. Without any, no 3D sound is heard.
class VirtualAudioListener : public Component {
public:
    static inline Ref<SoundListener> sceneAudioListener;
    /// Every enabled one, in the order of enabling.
    static inline std::vector<Ref<VirtualAudioListener>> allListeners;

    /// Where the real listener must find a sound to hear it as this view hears one at `position`.
    Vec3 ToRealListener(Vec3 position) const;

    float pan2DForListener = 0;  // -1 left .. 1 right: this view's side of the screen

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace palisk
