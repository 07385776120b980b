#pragma once

#include <map>

#include "vehicles/body/VehicleScript.h"
#include "vehicles/body/VehicleWheel.h"

namespace palisk {

class Material;
class MeshRenderer;
class VehicleRespawnScript;

/// What the car body and the kart body share: a convex hull held above the road by a spring on each wheel's ray, pushed
/// and turned by forces in proportion to the wheels that touch; gears, nitro, health and the ways back onto the road.
/// Code that only drives or decorates a car should ask for this class.
class HoverVehicleScript : public VehicleScript {
public:
    std::vector<VehicleWheel> wheelList;  // left then right, from the front
    Ref<SceneObject> wheelsHolder;
    Ref<MeshRenderer> meshRenderer;  // the model's
    std::shared_ptr<Material> mainMaterial;

    bool hovering = false;     // a wheel touched in the last physics step
    float powerCoeff = 0;      // the share of the wheels that did
    float vehicleAdjGrip = 3;  // the sideways grip in use
    float verticalOffset = 0;  // metres above the road, measured every few frames

    int currentGear = 1;
    int maxGear = 5;      // one less than the top gear
    float engineRPM = 0;  // 0 to 2: the engine's pitch
    Event<> OnGearUp;
    Event<> OnGearDown;

    bool nitro = false;
    VehicleNitroData nitroData;  // running or spent; setting `nitro` by hand boosts by it for a frame

    bool Damage(DamageData& damage) override;
    void OnContactBegin(const Contact& contact) override;
    void Relocate(RelocateTypes type, Ref<SceneObject> object = {}) override;
    void Nitro(VehicleNitroData boost) override;
    void ResetNitro() override;
    void Respawn() override;
    void AssignItem(const ItemData& item) override;
    void DestroyVehicle() override;

    /// Hops by that many metres.
    void Startle(float height = 0.5f);
    /// Undoes what the last physics step's collisions did to velocity and rotation.
    void RestoreVelocity();

    /// Takes camera and time scale back from the view of the wreck.
    void ResetDestruction();
    Routine HoldResetDestruction(float realSeconds);
    Routine HoldResetTimeLord(float realSeconds);

protected:
    /// Where the two bodies differ in the physics step and in collisions.
    struct Traits {
        bool nitroBoostsAcceleration = false;
        bool brakeReverses = false;
        bool steersAgainstThrottle = false;
        int harmlessLayer = 0;
    };
    explicit HoverVehicleScript(Traits ofBody) : traits(ofBody) {}

    // The stages of set-up, for InitializeSpecific.
    void MeasureModel(std::shared_ptr<VehicleSettings> handling);
    /// Gives every renderer this vehicle's own copies of its materials.
    void InstantiateMaterials();
    void StartRaceTracking(bool catchesUp);
    void BuildBody();
    void BuildEffects();

    /// Changes a new copy of a material for mobile platforms.
    virtual void AdaptForMobile(Material& material) const = 0;
    virtual void ApplyViewPreset(bool backward) = 0;
    /// The camera that shows this vehicle; may be empty.
    virtual Ref<CameraScript> ViewCamera() const = 0;
    virtual void ReadDebugKeys() = 0;
    virtual void UpdateParts() = 0;
    virtual void UpdateDamage() {}
    /// May move the race tracking's closest point, before the vehicle is put there.
    virtual void AdjustRespawnPoint() {}

    /// Marks the vehicle as destroyed and returns its wreck.
    Ref<SceneObject> Explode();
    void StartRespawnTimer(float milliseconds);
    static bool IsRoundActive();

    void FixedUpdateSpecific() override;
    void UpdateSpecific() override;

    bool resetDestruction = false;  // the view of the wreck is showing

private:
    void BuildWheels();

    void ApplySprings();
    void TriggerDrift();
    void Drive(float speed);
    void Steer(float speed);
    void RightInTheAir();

    void PoseWheels();
    void ShiftGear();
    void Bank();
    void UpdateRearView();
    void UpdateNitro();
    void RescueWhenLost();
    void StopWhenStuck();
    std::pair<Vec3, Quat> PoseOnPath();

    Traits traits;
    std::map<std::string, std::shared_ptr<Material>> materialHolder;
    Quat sourceRotation;  // the model's
    Ref<VehicleRespawnScript> vehicleRespawnScript;

    bool brakeToggle = true;   // pulling the throttle back may start a drift
    bool vehicleSlip = false;  // the grip is recovering from one
    Vec3 storedVelocity;
    Vec3 storedAngularVelocity;
    Quat storedRotation;

    float vehicleWheelTurn = 0;  // -1..1
    float vehicleWheelSpin = 0;  // degrees
};

}  // namespace palisk
