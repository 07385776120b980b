#pragma once

#include "controller/profile/ProfileEnums.h"
#include "framework/database/GameDataObject.h"
#include "framework/managers/Manager.h"
#include "vehicles/data/VehicleTypes.h"

namespace palisk {

class VehicleScript;
class zAirConsoleUser;
struct DamageData;
struct ObjectSpawnData;
struct VehicleData;

/// Builds the scene's vehicles, keeps their register, switches them in groups and relays what happens to them.
class Vehicles : public Manager<Vehicles> {
public:
    using Types = VehicleTypes;
    using Controllers = VehicleControllers;
    using Penalties = VehiclePenalties;
    using Powers = VehiclePowers;
    using Cars = VehicleCars;
    enum class Helicopters { Coyote };
    enum class Planes { F22, Spitfire };
    enum class Boats { Zodiac };

    using Handle = Ref<VehicleScript>;
    using List = std::vector<Handle>;

    /// Whom an operation is for: one vehicle, a list or, when left out, every registered one.
    struct Group : List {
        Group() : List(AllVehicles()) {}
        Group(List some) : List(std::move(some)) {}
        template <std::convertible_to<Handle> One>
        Group(One vehicle) : List{Handle(vehicle)} {}
    };

    static constexpr const char* resourceFileName = "VehiclesDataAir";

    static inline Event<Handle, Handle> OnVehicleDestroyed;  // the victim, and the killer if there is one
    static inline Event<Handle> OnVehicleCollision;
    static inline Event<Handle, DamageData&> OnVehicleDamaged;
    static inline Event<Handle, bool> OnVehicleFinished;  // true when the round's end forces it

    /// A frozen car at the pose, with its driver. It keeps `data`; when that names no template, `data` is first
    /// overwritten with the first car's record, so take the camera preset from the car that comes back.
    static Handle Create(std::shared_ptr<zAirConsoleUser> user, std::shared_ptr<VehicleData> data,
                         Controllers controller, const ObjectSpawnData& spawn);
    static void Register(Handle vehicle);
    static void DeRegister(Handle vehicle);
    /// Destroys every vehicle.
    static void Reset();

    /// A copy of a record of the vehicle data asset; a default one, with a log line, for an unknown name.
    template <class T>
    static std::shared_ptr<T> GetData(std::string_view name) {
        return Ensure().data->Get<T>(name, false);
    }

    template <class T>
    static bool HasData(std::string_view name) {
        return Ensure().data->Has<T>(name);
    }

    // In the order of registration.
    static const List& AllVehicles() { return Ensure().allVehicles; }
    static const List& AIVehicles() { return Ensure().aiVehicles; }
    static const List& PlayerVehicles() { return Ensure().playerVehicles; }
    /// No step of a race sets one.
    static Handle CurrentVehicle() { return Ensure().currentVehicle; }
    static void SetCurrentVehicle(Handle vehicle) { Ensure().currentVehicle = vehicle; }
    static Handle GetVehicleScript(const std::shared_ptr<zAirConsoleUser>& user);
    static bool IsUserController(Controllers controller);
    /// True for one vehicle a frame, in rotation: pass the record's `mod`.
    static bool CanUpdate(int mod);

    static void Freeze(bool state, const Group& group = {});
    static void AllowInput(bool state, const Group& group = {});
    static void SetActive(bool state, const Group& group = {});
    static void EnableRace(bool state, const Group& group = {});
    static void EnableWeapons(bool state, const Group& group = {});
    static void EnableFight(bool state, const Group& group = {});
    static void EnableSound(bool state, const Group& group = {});
    static void EnableFloater(bool state, const Group& group = {});

    static void AddPenalty(Penalties penalty, const Group& group = {});
    static void AddPower(Powers power, const Group& group = {});
    static void AssignItem(std::string_view item, const Group& group);
    static bool HasPenalty(Handle vehicle);
    static Penalties GetPenaltyType(Handle vehicle);

    // These pass over `exclude`, from which they measure unless given a position, and over hidden vehicles.

    /// The first in range, not the nearest.
    static Handle GetTargetInRange(float range, Handle exclude, Vec3 position);
    static Handle GetTargetInRange(float range, Handle exclude);
    /// The later of equally near ones.
    static Handle GetClosestTargetInRange(float range, Handle exclude);
    static Handle GetClosestTarget(Handle exclude) { return GetClosestTargetInRange(kInfinity, exclude); }

    static void Destroyed(Handle victim, Handle killer) { OnVehicleDestroyed(victim, killer); }
    static void Finished(Handle vehicle, bool forced) { OnVehicleFinished(vehicle, forced); }
    static void Collision(Handle vehicle) { OnVehicleCollision(vehicle); }
    static void Damage(Handle vehicle, DamageData& damage) { OnVehicleDamaged(vehicle, damage); }

private:
    void OnManagerCreate() override;
    Ref<SceneObject> CloneTemplate(VehicleData& record) const;

    List allVehicles;
    List aiVehicles;
    List playerVehicles;
    Handle currentVehicle;
    std::shared_ptr<GameDataObject> data;  // a VehiclesData
};
REFLECT_ENUM(Vehicles::Helicopters, Coyote);
REFLECT_ENUM(Vehicles::Planes, F22, Spitfire);
REFLECT_ENUM(Vehicles::Boats, Zodiac);

}  // namespace palisk
