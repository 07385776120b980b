#pragma once

#include "combat/damage/HitData.h"
#include "framework/managers/Manager.h"

namespace palisk {

class TurretScript;

/// Sets ground turrets down, and keeps the scene's live ones.
class Turrets : public Manager<Turrets> {
public:
    /// `direction` becomes its up axis. Empty for an unknown type.
    static Ref<TurretScript> AddTurret(std::string_view type, Vec3 position, Vec3 direction, const HitData& hitData,
                                       Ref<SceneObject> target = {}, Ref<SceneObject> sender = {});
    static void DeRegister(Ref<TurretScript> turret);
    static void SetActive(bool state);
    /// Destroys the manager with every turret.
    static void Reset();

    std::vector<Ref<TurretScript>> allTurrets;  // the oldest first
};

}  // namespace palisk
