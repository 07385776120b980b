// Projectiles that glide down the road and flip the first kart they touch.
//
// A template has the model as child 0, a shadow as child 1 and, on its root, a trigger wider than a frame's travel:
// otherwise the ray meets the kart first, which damages it without the flip.
#pragma once

#include "camera_audio/audio/Audio.h"
#include "combat/projectiles/ProjectileScript.h"
#include "framework/waypoints/WaypointPathData.h"
#include "kart/penalties/IKartListener.h"
#include "vehicles/data/VehicleTypes.h"

namespace palisk {

/// Keeps its heading until it is given a lane to follow.
class PathProjectileScript : public ProjectileScript, public IKartListener {
public:
    static constexpr int streetMask = Layers::Bit(VehicleLayers::kStreet);

    void Initialize(ProjectileData projectileData) override;
    /// Runs along the race path, as far to its side as the kart is now.
    void FollowLaneOf(Ref<VehicleScript> kart);
    virtual bool CanPenalize(const VehicleScript&) const { return true; }

protected:
    /// Poses the model; `roll` is the bank in degrees.
    virtual void PoseModel(float roll);
    /// The record's decal, on the road under that point.
    void ScorchBelow(Vec3 point) const;

    Ref<SceneObject> model;
    Ref<SceneObject> shadowObject;
    float yOffset = 0.35f;    // metres above the road
    Vec3 rayOffset;           // from its position to the start of its ray
    bool scorches = true;     // also at the end of its life
    bool cheers = true;       // the sender's driver, at a hit
    bool keepsToLane = true;  // is drawn back to its lane each frame

private:
    void Step() override;
    void OnKartEnter(Ref<VehicleScript> kart) override;
    void OnKartExit(Ref<VehicleScript>) override {}

    void FollowPath();
    void HugRoad();
    void Bank();
    bool HitsSomething();

    std::shared_ptr<WaypointPathData> path;
    WaypointPathData::Segment closestSegment;
    Vec3 closestPoint;
    float sourceOffset = 0;   // metres to the right of the path, at the launch
    float currentOffset = 0;  // and now
    float bank = 0;           // -1..1
};

class RocketPathScript : public PathProjectileScript {
public:
    void Decal(const HitData&) override { ScorchBelow(Object()->Position()); }
};

class FlowerFrisbeeScript : public PathProjectileScript {
public:
    float rotateSpeed = 600;  // degrees per second

    FlowerFrisbeeScript() { scorches = cheers = false; }

private:
    void PoseModel(float roll) override;

    float rotation = 0;  // degrees
};

/// Rolls on the road itself, wherever its heading carries it, and passes a shielded kart.
class HomingBombScript : public PathProjectileScript {
public:
    using ProjectileScript::DestroyProjectile;

    void Initialize(ProjectileData projectileData) override;
    bool CanPenalize(const VehicleScript& kart) const override;
    void Decal(const HitData&) override { ScorchBelow(Object()->Position() + kOne); }
    void DestroyProjectile(bool disperseEffect) override;

private:
    Audio::SFX3D bombFuse;
};

}  // namespace palisk
