// The kinds that fly along their own nose and steer it.
#pragma once

#include "combat/projectiles/ProjectileScript.h"

namespace palisk {

/// Keeps its nose parallel to the ground below.
class MissileScript : public ProjectileScript {
    void Step() override;
};

/// Leaves nose-up with a little scatter, and arcs into the ground ahead.
class StrikerScript : public ProjectileScript {
public:
    float rotateSpeed = 90;  // degrees per second, nose down

private:
    void InitializeSpecific() override;
    void Step() override;
};

}  // namespace palisk
