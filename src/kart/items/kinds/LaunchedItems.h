// The items that send something after the karts ahead.
#pragma once

#include "combat/damage/HitData.h"
#include "kart/items/ItemScript.h"

namespace palisk {

class RocketItemScript : public ItemScript {
public:
    enum class RocketTypes { Forward, ByPath };
    RocketTypes rocketType = RocketTypes::Forward;

private:
    void Act() override;
};

class HomingBombItemScript : public ItemScript {
    void Act() override;
};

/// Base of the items that pick a victim: the nearest kart ahead, but never the same one twice in a row.
class AimedItemScript : public ItemScript {
public:
    struct TargetData {
        Vec3 position;
        Vec3 velocity;            // the thrower's, when there is no target
        Ref<SceneObject> target;  // empty for the leader, and with nobody in reach

        HitData AsHit() const;
    };

    float maxRange = 30;  // metres
    float minDot = 0.8f;  // cosine of the widest angle off the nose

protected:
    TargetData FindTarget();
    /// Where to aim at nobody.
    virtual Vec3 BlindAim() const;

private:
    Ref<VehicleScript> lastTargetVehicle;
};

class FlowerItemScript : public AimedItemScript {
    void Act() override;
};

/// Throws the projectile named like the item at a target, or else lobs its twin that ends in "Physics".
class WaterDropItemScript : public AimedItemScript {
protected:
    virtual Vec3 LobDirection() const { return kUp; }

private:
    void Act() override;
};

class WaterBalloonItemScript : public WaterDropItemScript {
    Vec3 BlindAim() const override;
    Vec3 LobDirection() const override { return Object()->Forward(); }
};

}  // namespace palisk
