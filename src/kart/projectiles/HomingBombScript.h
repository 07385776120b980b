#pragma once

#include "camera_audio/audio/Audio.h"
#include "combat/projectiles/ProjectileScript.h"
#include "framework/waypoints/WaypointPathData.h"

namespace palisk {

class VehicleScript;

/// Runs along the race path on the road, and flips the first kart without a shield that it touches.
/// Its creator sets the public fields right after Projectiles::Create.
class HomingBombScript : public ProjectileScript, public ITriggerListener {
public:
    std::shared_ptr<WaypointPathData> path;
    WaypointPathData::Segment closestSegment;
    float sourceOffset = 0;  // metres to the right of the path: its lane
    float currentOffset = 0;
    float previousOffset = 0;
    std::vector<Ref<VehicleScript>> excludeVehicles;

    void Initialize(ProjectileData projectileData) override;
    /// On the road below, wherever the hit was.
    void Decal(const HitData& hit) override;
    using ProjectileScript::DestroyProjectile;
    void DestroyProjectile(bool disperseEffect) override;

    static bool CanPenalize(Ref<VehicleScript> kart);

private:
    void Step() override;
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;

    void FollowRoad();
    void Bank();
    void GoOff(HitData hit);

    Vec3 closestPoint;  // on the path
    Ref<SceneObject> bombObject;
    float yOffset = 0;  // metres above the road
    float bank = 0;     // about -1..1
    std::vector<Ref<VehicleScript>> penalizedVehicles;
    Audio::SFX3D bombFuse;
};

}  // namespace palisk
