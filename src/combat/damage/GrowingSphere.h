#pragma once

#include "engine/core/Curve.h"
#include "engine/core/SceneObject.h"

namespace palisk {

/// What area damages and blasts share: a sphere that waits, grows for a moment, and touches each thing once.
struct GrowingSphere {
    std::string name = "Default";
    float delay = 0;         // seconds before it starts
    float minDistance = 5;   // metres: the first radius
    float maxDistance = 10;  // metres: the last radius
    float lifeTime = 0.3f;   // seconds of growth left
    Curve curve;             // growth over 0..1; without keys, even

    Vec3 position;
    Ref<SceneObject> sender;
    std::vector<Ref<SceneObject>> exclude;

    float radius = 5;
    float SqrRadius = 25;
    float sourceLifeTime = 0.3f;
    float lifeTimePercentage = 1;  // the share that has passed

    /// Derives the four running values above.
    void Initialize();
    /// Ages and grows it; true when its life is over.
    bool Grow(float deltaTime);
    /// 0 at the centre, rising with the square of the distance to 1 at the present rim.
    float RimFactor(Vec3 point) const;
};
REFLECT(GrowingSphere, name, delay, minDistance, maxDistance, lifeTime, curve, position, sender, exclude, radius,
        SqrRadius, sourceLifeTime, lifeTimePercentage);

struct AreaDamageData : GrowingSphere {
    float damage = 10;
    bool relativeDamage = true;  // scaled by RimFactor
    bool animate = true;         // false: a single pass at `maxDistance`
};
REFLECT_DERIVED(AreaDamageData, GrowingSphere, damage, relativeDamage, animate);

/// A blast pushes every free body in reach, those in `exclude` too.
struct BlastData : GrowingSphere {
    float strength = 10;  // newton seconds, scaled by RimFactor

    BlastData() { delay = 0.01f; }
    /// The push that goes with an area damage.
    explicit BlastData(const AreaDamageData& area);
};
REFLECT_DERIVED(BlastData, GrowingSphere, strength);

}  // namespace palisk
