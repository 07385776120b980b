// Thrown water. Where it lands it leaves a splash whose zone catches the first kart even under nitro.
// A template has the balloon as child 0, with its knot along y.
#include "combat/RecordTable.h"
#include "combat/effects/Decals.h"
#include "combat/effects/Effects.h"
#include "combat/projectiles/Projectiles.h"
#include "framework/utils/MathUtils.h"
#include "kart/penalties/Zones.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

class WaterProjectileScript : public ProjectileScript {
protected:
    static bool IsKart(Ref<SceneObject> object) { return object && object->Layer() == VehicleLayers::kVehicles; }
    static Quat Along(Vec3 direction) { return LookRotation(direction) * Euler(-90, 0, 0); }

    /// False when there was no surface for it.
    bool Splash(const HitData& hit) const {
        const Ref<SceneObject> splash = Decals::Create(data.decal, hit);
        if (!splash) return false;
        const Ref<VehicleScript> thrower = data.sender ? data.sender->GetComponent<VehicleScript>() : nullptr;
        splash->GetComponent<VehiclePenalizerScript>()->SetOwner(thrower, true);
        return true;
    }

    /// On a hit it moves there, fills `hitData` and shows the impact, which on a kart is left to the splash's zone.
    bool Strikes(Vec3 origin, float length) {
        if (!Probe(origin, data.direction, length)) return false;
        hitData = Projectiles::RayCastHitToHitData(rayCastHit);
        Object()->SetPosition(hitData.position);
        if (!IsKart(hitObject)) Impact(hitData);
        return true;
    }

    /// Ends it when it has been tagged.
    bool Bursts() {
        if (!taggedForDestruction) return false;
        Explode();
        DestroyProjectile();
        return true;
    }
};

/// An arc from the thrower to the target that follows both, so it cannot be dodged. `data.speed` is metres a frame.
class WaterBalloonScript : public WaterProjectileScript {
public:
    void Decal(const HitData& hit) override {
        if (!IsNamed(data.decal)) return;
        const Vec3 centre = IsKart(hit.sceneObject) ? hit.sceneObject->Position() : hit.position;
        if (!Splash(HitData::At(centre, hit.sceneObject))) Debug::LogError("No decal - WHY??");
    }

private:
    static constexpr float kLookAhead = 0.25f;  // metres

    void Step() override {
        if (Bursts()) return;
        if (!Strikes(data.position, data.speed + kLookAhead)) {
            Fly();
            if (!Age()) return;
            // The last point of the arc is a frame short of its end, which at racing speed is beside the target.
            Object()->SetPosition(data.endPosition);
            hitData = HitData::At(data.endPosition, Effects::Parent());
            Impact(hitData);
        }
        Decal(hitData);
        Damage(hitData);
        Explode(hitData);
        DestroyProjectile();
    }

    void Fly() {
        if (data.sender) data.startPosition = data.sender->Position() + data.startPositionOffset;
        if (data.target) data.endPosition = data.target->Position() + data.endPositionOffset;
        const float share = InverseLerp(data.sourceLifeTime, 0, data.lifeTime);
        const float height = data.heightOffset * data.curve.Evaluate(share);
        const Vec3 point = Lerp(data.startPosition, data.endPosition, share) + kUp * height;
        const Vec3 travel = point - data.position;
        Object()->SetPose(point, Along(data.direction));
        data.direction = Normalized(travel);
        data.speed = Length(travel);
        Object()->Child(0)->SetRotation(Along(data.direction));
        StartTrail();
    }
};
REGISTER_CLASS(WaterBalloonScript, ProjectileScript);

/// A lob that carries the thrower's own velocity.
class WaterBalloonPhysicsScript : public WaterProjectileScript, public IContactListener {
public:
    void Decal(const HitData& hit) override {
        if (IsNamed(data.decal)) Splash(hit);
    }

private:
    static constexpr float kLookAhead = 0.1f;  // metres

    void InitializeSpecific() override {
        const Ref<Collider> skin = Object()->GetOrAddComponent<SphereCollider>();
        // It starts inside the thrower's hull.
        if (data.sender) Physics::IgnoreCollision(skin, data.sender->GetComponent<Collider>());
        rb = Object()->GetOrAddComponent<RigidBody>();
        rb->continuous = true;
        rb->SetVelocity(MathUtils::CalculateBallisticVelocity(data.endPosition, Object()) + data.velocity);
    }

    void Step() override {
        Time::CountDown(timeToAllowCollision, deltaTime);
        if (Bursts()) return;
        data.speed = Length(rb->Velocity()) * deltaTime;
        if (Strikes(Object()->Position(), data.speed * deltaTime + kLookAhead)) {
            Decal(hitData);
            Damage(hitData);
            return DestroyProjectile();
        }
        Object()->Child(0)->SetRotation(Along(rb->Velocity()));
        StartTrail();
        if (Age() || data.lifeTime <= 0) DestroyProjectile();
    }

    void OnContactBegin(const Contact& contact) override {
        if (taggedForDestruction || destroyed || timeToAllowCollision > 0) return;
        taggedForDestruction = true;
        hitData = Projectiles::CollisionToHitData(contact);
        Impact(hitData);
        Decal(hitData);
        DestroyProjectile();
    }
    void OnContactStay(const Contact& contact) override { OnContactBegin(contact); }

    Ref<RigidBody> rb;
    float timeToAllowCollision = 0.1f;  // seconds
};
REGISTER_CLASS(WaterBalloonPhysicsScript, ProjectileScript);

}  // namespace palisk
