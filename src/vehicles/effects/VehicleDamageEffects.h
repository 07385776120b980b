#pragma once

#include "camera_audio/audio/Audio.h"

namespace palisk {

class ParticleSystem;

/// A damaged car's smoke and fire, with their sounds.
class VehicleDamageEffects {
public:
    enum class States { None, Off, Smoke, Fire, Full };  // None until the first SetState

    States state = States::None;
    Ref<SceneObject> effect;
    Ref<ParticleSystem> smoke;
    Ref<ParticleSystem> fire;
    Audio::SFX3D fireLoop;  // lasts until Off or Destroy

    /// Borrows "Effects/" + name from its pool: smoke on its first child, fire on its second.
    void Initialize(Ref<SceneObject> place, std::string_view effectName);
    void SetState(States newState);
    void Destroy();

private:
    void Ignite(float reach);
};

}  // namespace palisk
