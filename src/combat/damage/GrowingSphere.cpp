/*
 * Ages and widens the sphere that area damages and blasts run on; Initialize must come before the
 * first Grow, which measures the elapsed time against the life saved there.
 */
#include "combat/damage/GrowingSphere.h"

#include "engine/core/Time.h"
#include "framework/database/GameDataBase.h"

namespace palisk {

REGISTER_DATA_LIST(AreaDamageData, areaDamageData);

namespace {
constexpr float kStrengthPerDamage = 3;
}

void GrowingSphere::Initialize() {
    radius = minDistance;
    SqrRadius = radius * radius;
    sourceLifeTime = lifeTime;
    lifeTimePercentage = 1;
}

bool GrowingSphere::Grow(float deltaTime) {
    Time::CountDown(lifeTime, deltaTime);
    lifeTimePercentage = sourceLifeTime > 0 ? (sourceLifeTime - lifeTime) / sourceLifeTime : 1;
    // After 0.1 of 0.3 s, without a curve, a growth from 5 to 10 stands at about 6.67.
    radius =
        Lerp(minDistance, maxDistance, curve.keys.empty() ? lifeTimePercentage : curve.Evaluate(lifeTimePercentage));
    SqrRadius = radius * radius;
    return lifeTime == 0;
}

float GrowingSphere::RimFactor(Vec3 point) const {
    // The floor keeps the range above zero when the radius is 0.
    return InverseLerp(0, std::max(SqrRadius, 1e-12f), LengthSquared(point - position));
}

// The area's delay, life and exclude list are not copied; a blast keeps its own defaults.
BlastData::BlastData(const AreaDamageData& area) : BlastData() {
    name = area.name;
    strength = area.damage * kStrengthPerDamage;
    minDistance = area.minDistance;
    maxDistance = area.maxDistance;
    curve = area.curve;
    position = area.position;
    sender = area.sender;
    Initialize();
}

}  // namespace palisk
