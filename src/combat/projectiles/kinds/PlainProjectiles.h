// The kinds that fly straight.
#pragma once

#include "combat/projectiles/ProjectileScript.h"

namespace palisk {

/// Starts one length (its z scale) ahead of the muzzle. Its impact may go by material, and a head hit has its own.
class BulletScript : public ProjectileScript {
public:
    void Initialize(ProjectileData projectileData) override;
    void Impact(const HitData& hit) override;
};

class RocketScript : public ProjectileScript {};
class RoofTurretRocketScript : public ProjectileScript {};
class ShellScript : public ProjectileScript {};

/// Releases a fuel-air cloud where it ends. Its explosion record names the template WITHOUT "_Prefab".
class FuelAirRPGScript : public ProjectileScript {
public:
    using ProjectileScript::Explode;
    void Explode(const HitData& hit) override;
};

}  // namespace palisk
