#pragma once

#include "engine/core/Component.h"

namespace palisk {

class ParticleSystem;

/// A cloud of fuel that spreads and then ignites where it hangs, with an area damage as large as it has grown.
/// The object's five children carry the systems: fuel (30 particles at most), fire, smoke, sparks, refraction.
class FuelAirExplosionScript : public Component {
public:
    float delay = 0;  // seconds before the fuel is released

    void Initialize(Ref<SceneObject> shooter);

private:
    void OnLateFrame() override;
    void Ignite();
    /// Puts a flame and a puff of smoke in the place of each drop of fuel.
    void BurnFuel();

    Ref<SceneObject> sender;
    Ref<ParticleSystem> fuel, fire, smoke, sparks, refraction;
    float duration = 0;    // seconds until the ignition
    bool gas = false;      // still to be released
    bool explode = false;  // still to happen
};

}  // namespace palisk
