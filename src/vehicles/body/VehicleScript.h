#pragma once

#include "combat/damage/DamageData.h"
#include "combat/damage/HitData.h"
#include "engine/physics/Contact.h"
#include "framework/utils/ObjectSpawnData.h"
#include "kart/round/DravoChallengeResultsData.h"
#include "vehicles/body/VehicleNitroData.h"
#include "vehicles/data/VehicleData.h"
#include "vehicles/data/VehicleSettings.h"
#include "vehicles/drivers/VehicleControllerScript.h"
#include "vehicles/race/VehicleRaceData.h"

namespace palisk {

class CameraScript;
class ItemScript;
class PlayerPanelScript;
class VehicleBodyKit;
class VehicleCharacterData;
class VehicleDamageEffects;
class VehicleEffects;
class VehicleFloaterScript;
class VehiclePenaltyScript;
class VehicleSound;
class zAirConsoleUser;
struct ItemData;
struct VehicleFight;
struct VehicleRubberBandData;
struct VehicleWeapons;

/// Whoever has climbed into a vehicle.
struct VehicleInUseData {
    bool inUse = false;
    bool AI = false;
    Ref<SceneObject> driver;
    std::string previousCameraSetting;
};

/// Base of every vehicle, on its root object: what it is made of, who drives it, and what can be done to it.
///
/// Each frame the driver writes its controls, then UpdateSpecific runs unless the game is paused or the vehicle is
/// inactive or wrecked. FixedUpdateSpecific runs before every physics step whatever the state.
class VehicleScript : public Component, public IDamageable, public IHitBody, public IContactListener {
public:
    enum class RelocateTypes {
        StartPosition,
        OnTop,     // onto its roof
        InPlace,   // onto its wheels
        Waypoint,  // this and the next two only stop it
        InPlaceWaypoint,
        WaypointOffset,
        ClosestPoint,  // onto the race path
        Object,        // onto the ground under a marker that is turned by -90 degrees about x
    };

    bool active = true;
    bool allowInput = false;
    Ref<VehicleControllerScript> controller;  // swapped at run time: do not keep it
    VehicleInUseData inUseData;
    bool isCurrentVehicle = false;
    std::shared_ptr<zAirConsoleUser> airConsoleUser;  // a placeholder for a computer kart

    // Set for every body once it is initialised.
    std::shared_ptr<VehicleData> data;
    std::shared_ptr<VehicleSettings> settings;
    std::shared_ptr<VehicleRaceData> race;
    std::shared_ptr<VehicleRubberBandData> rubberBand;
    std::shared_ptr<VehicleEffects> effects;
    std::shared_ptr<VehicleSound> sound;
    // The car body's only.
    std::shared_ptr<VehicleFight> fight;
    std::shared_ptr<VehicleUpgrades> upgrades;
    std::shared_ptr<VehicleWeapons> weapons;
    std::shared_ptr<VehicleDamageEffects> damageEffects;
    // The kart body's only.
    std::shared_ptr<VehicleCharacterData> characterData;
    // Neither body builds one.
    std::shared_ptr<VehicleBodyKit> bodyKit;

    ObjectSpawnData vehicleSpawnData;
    Ref<RigidBody> rigidBody;
    Ref<SceneObject> vehicle;  // the visible model, a child of the root
    Ref<SceneObject> boundsObject;
    bool hasCamera = false;
    Ref<CameraScript> cameraScript;
    bool hasPlayerPanel = false;
    Ref<PlayerPanelScript> playerPanelScript;
    Ref<VehicleFloaterScript> vehicleFloaterScript;
    std::shared_ptr<DravoChallengeResultsData::UserResultsData> resultsData;  // null outside a round

    std::vector<ItemTypes> activeItems;  // the item effects that are running
    std::vector<VehiclePenalties> activePenalties;
    Ref<ItemScript> currentItem;
    Ref<VehiclePenaltyScript> currentPenalty;

    VehicleScript() { allowDamage = true; }
    /// Builds the parts, adds the driver, freezes and registers the vehicle. The track must be assembled.
    void Initialize(std::shared_ptr<zAirConsoleUser> user, std::shared_ptr<VehicleData> record,
                    VehicleControllers driver, const ObjectSpawnData& spawn);
    /// Replaces the driver; a kind without a class of its own gives the empty driver.
    virtual void AddController(VehicleControllers kind);
    /// A frozen vehicle can still fall and turn.
    virtual void FreezeVehicle(bool state);
    virtual bool EnterVehicle(VehicleControllers kind, Ref<SceneObject> driver);
    virtual void ExitVehicle();

    MaterialTypes SurfaceMaterial() const override { return MaterialTypes::Metal; }
    bool Damage(DamageData&) override { return false; }
    bool Die(DamageData&) override { return false; }
    virtual void Relocate(RelocateTypes type, Ref<SceneObject> object = {});
    virtual void Nitro(VehicleNitroData) {}
    virtual void ResetNitro() {}
    virtual void Respawn() {}
    virtual void Repair() {}
    virtual void Reload() {}
    virtual void SetupEngine() {}
    virtual void SetupArmor() {}
    virtual void SetupHandling() {}
    virtual void AssignItem(const ItemData&) {}
    virtual void AddPower(VehiclePowers power);
    /// Refused while another hit reaction runs.
    virtual void AddPenalty(VehiclePenalties penalty);
    virtual void AddCamera(Ref<CameraScript> camera);
    virtual void AddPlayerPanel(Ref<PlayerPanelScript> panel);
    /// The name tag, hidden at first. Add the camera before it.
    virtual void AddFloater();
    virtual void DestroyVehicle();

    bool HasActiveItem(ItemTypes item) const { return std::ranges::find(activeItems, item) != activeItems.end(); }

protected:
    virtual void InitializeSpecific() {}
    virtual void FixedUpdateSpecific() {}
    virtual void UpdateSpecific() {}
    virtual void EnterVehicleSpecific() {}
    virtual void ExitVehicleSpecific() {}
    void OnDestroy() override;

private:
    void OnPhysicsStep() override;
    void OnFrame() override;
    void AddControllerAI();
    void AddControllerUserAirConsole();
    void DriveWhileSilent();
    void DriveOnReturn();
    Routine HoldBeforeShow();
};
REFLECT_ENUM(VehicleScript::RelocateTypes, StartPosition, OnTop, InPlace, Waypoint, InPlaceWaypoint, WaypointOffset,
             ClosestPoint, Object);

}  // namespace palisk
