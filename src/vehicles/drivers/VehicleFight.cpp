/*
 * Chooses a target for a computer driver and sets the fire flags on its controller. Update runs
 * the states: Fighting looks for a target and fires, Cooldown waits out the pause and then returns
 * to Fighting. The target is also recorded in both cars' race data, so GetTarget must keep
 * race.targetVehicleScript and the other car's targetedBy list in step.
 */
#include "vehicles/drivers/VehicleFight.h"

#include "framework/flow/ChallengeData.h"
#include "framework/utils/Numbers.h"
#include "kart/weapons/VehicleWeapons.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {
namespace {

constexpr float kBeamBurst = 1;  // seconds

// The two arcs of fire, as shares of the unit direction to the target.
constexpr float kFrontLeast = 0.6f;
constexpr float kFrontAside = 0.5f;
constexpr float kRearLeast = -0.25f;
constexpr float kRearAside = 0.7f;

}  // namespace

void VehicleFight::Initialize(Ref<VehicleScript> vehicle) {
    vehicleScript = vehicle;
    // Converts in place, so this may run only once on loaded data: 1500 becomes 1.5, and a second
    // call would make it 0.0015.
    coolDown = sourceCoolDown = coolDown * 0.001f;
    for (const char* beam : {"Laser", "RailGun", "EnergyGun"}) {
        if (vehicle->weapons->HasWeapon(beam)) primaryCounter = kBeamBurst;
    }
    sourcePrimaryCounter = primaryCounter;
}

void VehicleFight::SetEnabled(bool on) { enabled = on && !Vehicles::IsUserController(vehicleScript->controller->type); }

bool VehicleFight::SpecialAllowed() { return Challenges::challengeData->subType != Challenges::SubTypes::Team; }

void VehicleFight::Update() {
    VehicleControllerScript& driver = *vehicleScript->controller;
    // A phone that comes back takes its triggers back too.
    if (Vehicles::IsUserController(driver.type)) return;
    // The primary trigger stays held until its counter runs out, while the other two are released
    // here and must be earned again each frame.
    Time::CountDown(primaryCounter);
    if (primaryCounter == 0) driver.primaryFire = false;
    driver.secondaryFire = driver.specialFire = false;

    if (state == States::Cooldown) {
        if (!Time::CountDown(coolDown)) return;
        state = States::Fighting;
        coolDown = sourceCoolDown;
    } else if (state == States::Fighting) {
        // With an aggro of 0.9, about one frame in ten starts a pause. The rest of this frame
        // still aims and may fire; the pause takes effect from the next.
        if (Utils::RandomPercentage() > aggro) {
            Debug::Log("[VehicleFight] Update(). Random cooldown.");
            state = States::Cooldown;
        }
        GetTarget();
        if (targetVehicleScript) FireAtTarget();
    }
}

void VehicleFight::GetTarget() {
    const VehicleWeapons& weapons = *vehicleScript->weapons;
    if (!weapons.enabled || !weapons.hasWeapons) return;
    VehicleRaceData& race = *vehicleScript->race;
    const Ref<VehicleScript> nearest = Vehicles::GetClosestTargetInRange(weapons.ranges.minMax[1], vehicleScript);
    if (!nearest && targetVehicleScript) state = States::Cooldown;
    // An unchanged target ends here, which keeps this car from being entered in targetedBy twice.
    if (nearest == race.targetVehicleScript) return;

    if (race.targetVehicleScript) std::erase(race.targetVehicleScript->race->targetedBy, vehicleScript);
    race.target = bool(nearest);
    race.targetVehicleScript = nearest;
    if (!nearest) return;
    targetVehicleScript = nearest;
    nearest->race->targetedBy.push_back(vehicleScript);
}

void VehicleFight::FireAtTarget() {
    VehicleControllerScript& driver = *vehicleScript->controller;
    const VehicleWeapons& weapons = *vehicleScript->weapons;
    const Vec3 toTarget = targetVehicleScript->Object()->Position() - vehicleScript->Object()->Position();
    const float distance = Length(toTarget);
    const Vec3 direction = vehicleScript->Object()->InverseTransformDirection(Normalized(toTarget));

    // The shares are of a unit vector in the car's own axes. With no height difference, an x of at
    // most 0.5 ahead means within 30 degrees of the nose; a target at 45 degrees has 0.71 and lies
    // in neither arc.
    if (direction.z < kRearLeast && std::abs(direction.x) <= kRearAside && weapons.availability.defensive != 0) {
        driver.secondaryFire = distance <= weapons.ranges.secondary[0];
        driver.specialFire = distance <= weapons.ranges.special[0] && SpecialAllowed();
    } else if (direction.z > kFrontLeast && std::abs(direction.x) <= kFrontAside) {
        // A new burst needs the last one to be over. Update has just released the trigger, so a
        // target still in reach has it pulled again in the same frame.
        if (distance < weapons.ranges.primary[0] && primaryCounter == 0) {
            driver.primaryFire = true;
            primaryCounter = sourcePrimaryCounter;
        }
        driver.secondaryFire = distance < weapons.ranges.secondary[0];
        driver.specialFire = distance < weapons.ranges.special[0] && SpecialAllowed();
    }
}

}  // namespace palisk
