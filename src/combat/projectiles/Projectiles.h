// Launches shots by the name of their record.
#pragma once

#include "combat/projectiles/ProjectileScript.h"
#include "framework/database/GameDataObject.h"
#include "framework/managers/Manager.h"

namespace palisk {

/// The resource "ProjectilesData" with the files in the folder of that name.
class ProjectilesData : public GameDataObject {
public:
    std::vector<ProjectileData> projectiles;
};

class Projectiles : public Manager<Projectiles> {
public:
    static constexpr int layerMask = ProjectileScript::kHitMask;
    static inline int layer = 0;  // "Projectiles"

    /// `hitData` is what the shooter's aim found, or an empty record. The result is EMPTY, with a log line, when the
    /// record, its template or its behaviour is missing or the pose is not finite: test it before you use it.
    static Ref<ProjectileScript> Create(std::string_view type, Vec3 position, Vec3 direction, const HitData& hitData,
                                        Ref<SceneObject> target, Ref<SceneObject> sender);
    static Ref<ProjectileScript> Create(ProjectileData projectileData);

    /// The record for one shot, to be changed before it is launched.
    static ProjectileData GetData(std::string_view type, Vec3 position, Vec3 direction, const HitData& hitData,
                                  Ref<SceneObject> target = {}, Ref<SceneObject> sender = {});
    template <class T>
    static T GetData(std::string_view name) {
        return Ensure().data->Get<T>(name);
    }

    /// To fill a record that you keep, use HitData::Update.
    static HitData RayCastHitToHitData(const RayHit& rayCastHit);
    static HitData CollisionToHitData(const Contact& collision);

    /// The velocity that lands a thrown body on the point. A point too high or near for that elevation is fallen short
    /// of.
    static Vec3 CalculateBallisticVelocity(Vec3 endPosition, Ref<SceneObject> source, float angle = 45);

    static void Register(Ref<ProjectileScript> projectile) { Ensure().AllProjectiles.push_back(projectile); }
    static void DeRegister(Ref<ProjectileScript> projectile);

    /// Destroys the manager with every live projectile.
    static void Reset();

    std::vector<Ref<ProjectileScript>> AllProjectiles;  // tracers, mines and caltrops are not listed
    std::shared_ptr<ProjectilesData> data;

private:
    void OnManagerCreate() override;
};

}  // namespace palisk
