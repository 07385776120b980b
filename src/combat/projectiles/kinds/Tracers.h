// Shots that arrive at once. They damage the record's target inside Projectiles::Create, whatever the amount and
// without regard to `exclude`, raise no OnProjectileHit, and then only show a streak that shrinks into the aim point.
#pragma once

#include "combat/projectiles/ProjectileScript.h"

namespace palisk {

class TracerScript : public ProjectileScript {
public:
    void Initialize(ProjectileData projectileData) override;

protected:
    void Shrink(float factor);

    float length = 0;  // metres; the object's z scale
};

/// Its mesh spans z -1..0. It leaves an impact by material, and its explosion if it has one.
class BulletStreakScript : public TracerScript {
public:
    void Initialize(ProjectileData projectileData) override;

private:
    void Step() override;
};

/// Its mesh spans z 0..1 and points back at the muzzle. It leaves no mark.
class RoofTurretFlakShellScript : public TracerScript {
public:
    void Initialize(ProjectileData projectileData) override;
    using ProjectileScript::Damage;
    DamageData Damage(const HitData&) override { return {}; }

private:
    void Step() override;
};

}  // namespace palisk
