// Unarmed cars on a track, without the scene flow, a kart round or any panel.
#pragma once

#include "controller/players/zAirConsoleUser.h"
#include "engine/assets/Scenes.h"
#include "kart/round/DravoChallengeData.h"
#include "support/GameFixture.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/CarScript.h"
#include "vehicles/track/Tracks.h"

namespace palisk::test {

using RaceStates = VehicleRaceData::RaceStates;

/// Keeps the standings, and nothing else.
struct BareRace : DravoChallengeData {
    void Update() override { progress.Update(); }
};

/// Loads a track's scene, also in place of another. `edit` may change the scene before it is assembled.
inline DravoChallengeData& LoadTrack(
    const std::string& scene = "ProvingGround", void (*edit)() = [] {}) {
    if (!Game::script) BootManagers("kart", [](GameHelpersData& helpers) { helpers.noWeapons = true; });
    Scenes::LoadNow(scene);
    Game::managers.game.Initialize();
    edit();
    Challenges::challengeData = std::make_shared<BareRace>();
    Challenges::challengeData->scene = scene;
    Tracks::Create(*Challenges::challengeData);
    return DravoChallengeData::Current();
}

/// From 1 to 8.
inline ObjectSpawnData GridSlot(std::size_t slot) { return ObjectSpawnData(fmt::format("StartPosRace00{}", slot)); }

/// On the next free grid slot.
inline Ref<CarScript> AddCar(VehicleControllers driver, std::shared_ptr<VehicleData> record, UserPtr user = {}) {
    const std::size_t slot = Vehicles::AllVehicles().size() + 1;
    record->isAI = driver == VehicleControllers::AI;
    if (!user) user = std::make_shared<zAirConsoleUser>(-int(slot));
    return Vehicles::Create(user, std::move(record), driver, GridSlot(slot)).As<CarScript>();
}
inline Ref<CarScript> AddCar(VehicleControllers driver, const std::string& name = "A7", UserPtr user = {}) {
    return AddCar(driver, Vehicles::GetData<VehicleData>(name), std::move(user));
}

/// Lets the cars settle on their springs, and releases them.
inline void StartRace() {
    RunSeconds(0.5f);
    Challenges::challengeData->SetState(Challenges::States::Active);
    DravoChallengeData::Current().startTime = Time::Now();
    Vehicles::Freeze(false);
    Vehicles::AllowInput(true);
    Vehicles::EnableRace(true);
}

/// Sets a car down that far into the lap and to the right of the path, facing along it.
inline void PutOnPath(VehicleScript& car, float metres, float offset = 0) {
    const float distance = car.race->WrapIntoLap(metres);
    const WaypointPathData::Segment segment = car.race->path->GetSegmentFromDistance(distance);
    car.Object()->SetPose(segment->GetPosition(distance) + segment->right * offset + kUp * 0.05f,
                          LookRotation(segment->forward));
    car.Relocate(VehicleScript::RelocateTypes::Waypoint);
}

/// Which way a player who looks at the road ahead would steer: -1, 0 or 1.
inline int PlayersSteering(const VehicleScript& car) {
    const VehicleRaceData& race = *car.race;
    const Vec3 ahead = race.path->GetPosition(race.WrapIntoLap(race.progress + 25) / race.maxProgress);
    const Vec3 seen = Normalized(car.Object()->InverseTransformPoint(ahead));
    return std::abs(seen.x) < 0.06f ? 0 : int(Sign(seen.x));
}

}  // namespace palisk::test
