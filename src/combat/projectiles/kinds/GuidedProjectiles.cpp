/*
 * Both kinds probe and move along the object's nose, not `data.direction`, and turn it only
 * afterwards, so a turn first counts in the next frame's ray.
 */
#include "combat/projectiles/kinds/GuidedProjectiles.h"

namespace palisk {

REGISTER_CLASS(MissileScript, ProjectileScript);
REGISTER_CLASS(StrikerScript, ProjectileScript);

void MissileScript::Step() {
    if (HitAhead(Object()->Forward())) return;
    Advance(Object()->Forward());
    FollowGround();
    FinishStep();
}

void StrikerScript::InitializeSpecific() {
    Object()->Translate(kRight * Random::Range(-0.2f, 0.2f));
    Object()->Rotate(kUp * Random::Range(-3.0f, 3.0f));
    // At the default 90 degrees per second, Step uses up an 18 degree lift in 0.2 seconds.
    Object()->Rotate(kLeft * Random::Range(10.0f, 20.0f));
}

void StrikerScript::Step() {
    if (HitAhead(Object()->Forward())) return;
    Advance(Object()->Forward());
    Object()->Rotate(kRight * (rotateSpeed * deltaTime));
    FinishStep();
}

}  // namespace palisk
