#pragma once

#include "combat/projectiles/ProjectileScript.h"

namespace palisk {

/// Slides along the ground through everything, swelling in pulses. In every frame after a pulse it hurts and shoves
/// what lies within its radius, which is its scale. Child 0 is the shell that shows the pulse. It is tuned by the
/// shared data's "Projectiles"/"EnergyBall".
class EnergyBallScript : public ProjectileScript {
public:
    void BlastRigidBodies();

private:
    void InitializeSpecific() override;
    void Step() override;
    void Shock();
    void Charge();

    Ref<SceneObject> energyShock;
    float shockDelay = 0;    // seconds of shock left
    float shockCounter = 0;  // the charge, in ticks
    float extraScale = 0;    // growth per tick
    float pulseScale = 0;    // what a pulse sets that to
    float pulseScaleDrag = 1;
    float blastMultiplier = 0;  // metres per second per frame, at the centre
};

}  // namespace palisk
