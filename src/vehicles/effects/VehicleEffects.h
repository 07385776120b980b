#pragma once

#include "engine/physics/Physics.h"
#include "vehicles/data/VehiclePenaltyData.h"
#include "vehicles/effects/VehicleLights.h"
#include "vehicles/effects/VehicleShadow.h"
#include "vehicles/effects/VehicleSkidTrails.h"

namespace palisk {

class HoverVehicleScript;
class ParticleSystem;

/// Which effects a car gets. One that is off is neither built nor stepped.
struct VehicleEffectSwitches {
    bool lightManager = true;  // tint by the light baked into the road
    bool shadow = true;
    VehicleShadow::ShadowTypes shadowType = VehicleShadow::ShadowTypes::Plane;
    bool shadowProjector = false;  // a silhouette thrown by the sun
    bool nitroEffects = false;     // bursts and shock waves at the nitro dummies
    bool rearWheelsOnly = true;    // leave skid marks
    bool driftSmoke = false;
    bool wheelParticles = true;  // spray while steering
    bool collision = true;       // sparks and a tilt
    bool reflections = false;
    bool lightEffects = true;
};
REFLECT(VehicleEffectSwitches, lightManager, shadow, shadowType, shadowProjector, nitroEffects, rearWheelsOnly,
        driftSmoke, wheelParticles, collision, reflections, lightEffects);

/// Put this on a car template's root to give it other effects than the usual.
class VehicleEffectsSetup : public Component {
public:
    VehicleEffectSwitches switches;
};

/// Everything that dresses one car. Its objects hang under `effectObject`, except the marks left on the road.
class VehicleEffects : public VehicleEffectSwitches, public Tracked {
public:
    Ref<SceneObject> effectObject;
    Color currentColor = kWhite;  // the tint of the road's light
    RayHit rayCastHit;            // the road under the car, as of its last turn
    VehicleShadow groundShadow;
    VehicleLights lights;
    VehicleSkidTrails skidTrails;

    void Initialize(Ref<HoverVehicleScript> car);
    /// Once a frame.
    void Update(bool drift, bool brake);
    /// Sparks and tilts for another car or a wall.
    void SetCollisionEffect(const Contact& contact, float damage);
    /// Lays marks of that kind, drifting or not, which fade out over the next moment.
    void ForceSkidMarks(Skidmarks::Types type) { skidTrails.Force(type); }
    /// Plays "Effects/<model>/<name>_Prefab", or else "Effects/Car/<name>_Prefab", once at each rear wheel.
    void AddWheelEffect(std::string_view name);
    void ToggleLights() { lights.Toggle(); }
    /// After a respawn: the marks must not join up with where the car died.
    void Reset() { skidTrails.EndTrails(); }
    void DestroyShadow() { groundShadow.Destroy(); }
    void DestroySkidMarks() { skidTrails.Destroy(); }
    void DestroyDriftSmoke();
    void Destroy();

private:
    using Systems = std::vector<Ref<ParticleSystem>>;
    struct Smoke {
        Ref<ParticleSystem> system;
        float alpha = 0;
    };

    /// "Effects/Car/Car" + name + "_Prefab", for a vehicle of the type Car.
    std::string TemplateOfKind(std::string_view name) const;
    void BuildCollision();
    void CollectMaterials();
    void BuildProjectorShadow();
    void BuildNitroBursts();
    void BuildExhaust();
    void BuildWind();
    void BuildDriftSmoke();
    void BuildSpray();

    /// False where the road under the car cannot be read: a collider that is no mesh, or no picture for a light map.
    bool ReadRoadLight();
    void BlendTint();
    void WriteTint();
    void UpdateWind();
    void UpdateDriftSmoke(bool drift);
    void UpdateTilt();
    void UpdateNitroBursts();
    void FlashExhaust();

    Ref<HoverVehicleScript> vehicleScript;
    std::vector<std::shared_ptr<Material>> materials;  // that take the tint
    Color targetColor = kWhite;
    float maxBoostMultiplier = 1.3f;
    float boostMultiplier = maxBoostMultiplier;
    float currentBoostMultiplier = maxBoostMultiplier;

    bool previousNitroState = false;
    Systems nitroBursts;
    Systems nitroShockwaves;
    Ref<ParticleSystem> windEffectSystem;  // players' cars only
    float windRate = 0;                    // particles a metre at `maxSpeed`
    std::vector<Ref<SceneObject>> exhaustShifts;
    std::vector<Smoke> driftSmokeObjects;
    std::vector<Ref<SceneObject>> wheelDummies;  // the rear ones
    Systems wheelTurnParticles;
    VehiclePenaltyData bumpData;
    Ref<ParticleSystem> collisionEffect;
};

}  // namespace palisk
