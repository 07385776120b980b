/*
 * Runs races in simulated time and checks how the cars drive, place and finish. A test loads a
 * track, adds its cars, calls StartRace and then advances frames until the state it wants to look
 * at. The computer's eight-car races share one helper, which looks at the cars after each frame.
 * The phone tests share a fixture with one phone-driven car, and the others set up their own.
 */
#include "controller/players/zAirConsole.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "framework/extensions/ListExtensions.h"
#include "framework/resources/Loader.h"
#include "kart/pickups/PickUpScript.h"
#include "phones/ScriptedPhone.h"
#include "service/PhoneService.h"
#include "vehicles/RaceFixture.h"
#include "vehicles/body/KartScript.h"
#include "vehicles/data/VehiclesData.h"

namespace palisk::test {
namespace {

constexpr float kLapLimit = 75;  // seconds

std::vector<std::string> Roster() {
    std::vector<std::string> names;
    for (const VehicleData& car : Resources::Load<VehiclesData>("VehiclesDataAir")->data) names.push_back(car.name);
    return names;
}

bool HasFinished(const Ref<VehicleScript>& car) { return car->race->raceState == RaceStates::Finished; }

// The ray starts half a metre above the car's origin, so a car whose origin has sunk slightly into
// the surface still finds the street. A position that is not finite fails before any ray is cast.
bool IsOverTheRoad(const VehicleScript& car) {
    const Vec3 at = car.Object()->Position();
    return IsFinite(at) && Physics::Raycast(Ray(at + kUp * 0.5f, kDown), 30, Layers::Bit(VehicleLayers::kStreet));
}

// Races the first eight cars of a shuffled roster against each other. A failed ASSERT leaves only
// this function, so a caller's loop goes on with its next seed or scene.
void RaceEightComputerCars(const std::string& scene, int seed, int laps) {
    SCOPED_TRACE(fmt::format("{}, seed {}", scene, seed));
    DravoChallengeData& round = LoadTrack(scene);
    // No items: a car that is held up by a rival's tornado has not stalled.
    for (const auto& box : SceneObject::FindComponentsInScene<PickUpScript>()) box->Object()->Destroy();
    round.laps = laps;
    Random::Seed(seed);
    std::vector<std::string> names = Roster();
    ListExtensions::Shuffle(names);
    for (int slot = 0; slot < 8; ++slot) AddCar(VehicleControllers::AI, names[slot]);
    Vehicles::List crossingOrder;
    const Tracked judge;
    Vehicles::OnVehicleFinished.Add(&judge, [&](Ref<VehicleScript> car, bool) { crossingOrder.push_back(car); });

    StartRace();
    for (int frame = 0; crossingOrder.size() < 8; ++frame) {
        // The limit is in simulated time and grows with the race: 3 laps may take 225 s. It also
        // ends the loop if some car never crosses.
        ASSERT_LT(frame * Time::kFrame, kLapLimit * laps);
        if (frame % 400 == 399) Vehicles::AddPower(VehiclePowers::Nitro, Vehicles::AllVehicles()[Random::Range(0, 8)]);
        RunFrames(1);
        for (const Ref<VehicleScript>& car : Vehicles::AllVehicles()) {
            ASSERT_TRUE(IsOverTheRoad(*car)) << car->data->name << " at " << car->race->progress << " m";
        }
    }
    RunFrames(1);
    EXPECT_EQ(round.progress.positions, crossingOrder);
    EXPECT_EQ(CountLogged("STUCK TOO LONG"), 0);
}

TEST(Races, EightComputerCarsFinishAndArePlacedInTheOrderOfCrossing) {
    for (int seed = 1; seed <= 10; ++seed) RaceEightComputerCars("ProvingGround", seed, 3);
}

TEST(Races, EveryTrackCanBeLapped) {
    LoadTrack();
    for (const std::string& path : Resources::List("Scenes")) {
        const std::string scene = path.substr(path.rfind('/') + 1);
        if (scene == "Start") continue;
        Scenes::LoadNow(scene);
        // A scene counts as a track if it holds a path named after it, which is looked up once the
        // scene is loaded. The race then loads it again for itself.
        if (SceneObject::FindInScene(scene + "Path_Prefab")) RaceEightComputerCars(scene, 1, 2);
    }
}

TEST(Races, EveryCarStandsStillSteersLikeTheOthersAndLaps) {
    LoadTrack().laps = 1;
    for (const std::string& name : Roster()) {
        SCOPED_TRACE(name);
        const Ref<CarScript> car = AddCar(VehicleControllers::AI, name);
        RunSeconds(2);
        EXPECT_EQ(car->powerCoeff, 1);
        EXPECT_NEAR(car->verticalOffset, 0.025f, 0.015f);
        EXPECT_LT(Length(car->rigidBody->AngularVelocity()), 0.01f);
        // What full lock settles at, where each step keeps 62 % of the turn rate.
        const float turnRate = car->settings->turnGain * car->settings->mass / car->rigidBody->Inertia().y / 23.4f;
        // The accepted 0.9 to 1.5 means that turnGain * mass / inertia must lie between about 21
        // and 35, so a car with twice the inertia needs twice the gain to turn alike.
        EXPECT_NEAR(turnRate, 1.2f, 0.3f);
        StartRace();
        EXPECT_TRUE(RunUntil([&] { return HasFinished(car); }, kLapLimit));
        car->DestroyVehicle();
    }
}

// Gives each test a car driven by a phone, in a one-lap race that StartRace has begun. With both
// pads released the car drives forwards by itself; one pad steers and both together brake.
class PhoneRace : public testing::Test {
protected:
    void SetUp() override {
        LoadTrack().laps = 1;
        phone.Join();
        RunFrames(5);
        car = AddCar(VehicleControllers::UserAirConsole, "A7", zAirConsole::instance->GetUser(phone.Device()));
        StartRace();
    }

    void Hold(bool left, bool right, float seconds) {
        phone.Hold("left", left);
        phone.Hold("right", right);
        RunSeconds(seconds);
    }

    ScriptedPhone phone{"Ann"};
    Ref<CarScript> car;
};

TEST_F(PhoneRace, APhoneSteersBrakesDriftsFiresAndFinishes) {
    Hold(false, false, 2);
    const float speed = car->settings->currentSpeed;
    EXPECT_GT(speed, 30);
    Hold(true, true, 0.5f);
    EXPECT_LT(car->settings->currentSpeed, speed - 15);

    Hold(false, false, 0.5f);
    // The first tap turns the car at full grip. It is also the first half of the double tap: 0.05
    // s of release and a second press on the same side follow.
    Hold(false, true, 0.1f);
    EXPECT_GT(car->rigidBody->AngularVelocity().y, 0.8f);
    EXPECT_EQ(car->vehicleAdjGrip, car->settings->grip);
    phone.Press("fire2");
    Hold(false, false, 0.05f);
    Hold(false, true, 0.1f);
    EXPECT_LT(car->vehicleAdjGrip, 2) << "a double tap drifts";
    EXPECT_TRUE(car->controller->secondaryFire && !car->controller->primaryFire);

    // The condition also does the driving: whenever it is asked, it holds the pad on the side
    // PlayersSteering points to, and neither at 0.
    EXPECT_TRUE(RunUntil(
        [&] {
            phone.Hold("left", PlayersSteering(*car) < 0);
            phone.Hold("right", PlayersSteering(*car) > 0);
            return HasFinished(car);
        },
        kLapLimit));
}

TEST_F(PhoneRace, TheAutopilotTurnsACarRoundAndTheWallsAloneGetItHome) {
    PutOnPath(*car, 100);
    car->Object()->Rotate({0, 170, 0});
    RunFrames(2);
    EXPECT_TRUE(car->race->wrongWay);
    RunSeconds(4);
    EXPECT_FALSE(car->race->wrongWay);
    PutOnPath(*car, -20);
    // No pad is held in this test, so the walls must guide the car round the bends. The limit is
    // twice the usual, 150 s.
    EXPECT_TRUE(RunUntil([&] { return HasFinished(car); }, 2 * kLapLimit));
    EXPECT_GT(car->data->healthAsPercentage, 0.9f) << "scraping the road is all that may hurt";
}

TEST_F(PhoneRace, TheComputerDrivesWhileThePhoneIsAway) {
    phone.Drop();
    ASSERT_TRUE(RunUntil([&] { return car->controller->type == VehicleControllers::AI; }));
    phone.Join();
    RunSeconds(0.5f);
    EXPECT_EQ(car->controller->type, VehicleControllers::UserAirConsole);
    EXPECT_EQ(car->Object()->GetComponents<VehicleControllerScript>().size(), 1u);
    EXPECT_EQ(phone.View(), "GameAlternative");

    // Kept because the user is needed after the car is gone: its disconnection must not hand a
    // destroyed car to the computer. The one logged change is that of the Drop above.
    const UserPtr user = car->airConsoleUser;
    car->DestroyVehicle();
    user->OnDisconnect();
    EXPECT_EQ(CountLogged("CHANGE CONTROLLER TO AI"), 1);
}

TEST_F(PhoneRace, TheComputerDrivesASilentPhonesCarAtOnceAndThePhoneSteersAgainOnItsReturn) {
    const auto offRoad = [&] {  // degrees between the heading and the road, seen from above
        const VehicleRaceData& race = *car->race;
        // Progress may lie outside one lap, so it is wrapped before a segment is looked up.
        // Heights are zeroed below, so a slope does not count as an angle.
        const Vec3 road = race.path->GetSegmentFromDistance(race.WrapIntoLap(race.progress))->forward;
        const Vec3 heading = car->Object()->Forward();
        return Angle({heading.x, 0, heading.z}, {road.x, 0, road.z});
    };
    RunSeconds(2);
    PutOnPath(*car, 100);
    car->Object()->Rotate({0, 35, 0});  // towards the wall, short of what the pad's autopilot corrects
    RunFrames(1);
    const float start = car->race->totalProgress;

    phone.LoseSignal();
    RunSeconds(0.25f);
    // The product is positive only when the computer steers to the side the road asks for, so one
    // check serves left and right alike.
    EXPECT_GT(car->controller->horAxis * float(PlayersSteering(*car)), 0.5f) << "towards the road ahead";
    RunSeconds(0.75f);
    EXPECT_LT(offRoad(), 20) << "on released pads it would run on into the wall";
    RunSeconds(4);
    // Five seconds have passed since the signal was lost, so this asks for an average of over 20
    // m/s.
    EXPECT_GT(car->race->totalProgress - start, 100);
    EXPECT_LT(offRoad(), 10);
    EXPECT_TRUE(IsOverTheRoad(*car));

    phone.Join();
    Hold(false, true, 0.3f);
    EXPECT_GT(car->rigidBody->AngularVelocity().y, 0.8f) << "the phone's own right";
    Hold(true, false, 0.6f);
    EXPECT_LT(car->rigidBody->AngularVelocity().y, -0.8f) << "and left";
    EXPECT_EQ(car->race->raceState, RaceStates::Racing);
}

TEST_F(PhoneRace, APhoneThatWasSilentUntilItLeftIsHeardFallingSilentOnceItIsBack) {
    // Cuts the service's silentGrace to 1 s and puts the former value back on destruction, so even
    // an ASSERT that ends the test early leaves the shared service as it was.
    struct ShortSilences {
        float before = std::exchange(PhoneService::Get().silentGrace, 1.0f);
        ~ShortSilences() { PhoneService::Get().silentGrace = before; }
    } shortSilences;
    phone.LoseSignal();
    RunSeconds(1.5f);
    ASSERT_TRUE(zAirConsole::instance->connectedUsers.empty()) << "it has left";
    phone.Join();
    RunSeconds(0.5f);
    ASSERT_EQ(car->controller->type, VehicleControllers::UserAirConsole);
    phone.LoseSignal();
    // A quarter of a second is well inside the 1 s grace, so the computer must take over because
    // of the silence and not because the phone has left.
    RunSeconds(0.25f);
    EXPECT_EQ(car->controller->type, VehicleControllers::AI);
}

TEST(Races, TheKeyboardDriverSteersBrakesDriftsAndFinishes) {
    LoadTrack().laps = 1;
    const Ref<CarScript> car = AddCar(VehicleControllers::UserDefault);
    StartRace();
    RunSeconds(1);
    EXPECT_NEAR(car->settings->currentSpeed, 0, 0.01f);
    const auto hold = [](std::initializer_list<Key> keys, float seconds) {
        for (const Key key : {Key::W, Key::S, Key::D, Key::LeftShift}) {
            Input::FeedKey(key, std::find(keys.begin(), keys.end(), key) != keys.end());
        }
        RunSeconds(seconds);
    };
    hold({Key::W}, 2);
    const float speed = car->settings->currentSpeed;
    EXPECT_GT(speed, 30);
    hold({Key::S}, 0.5f);
    EXPECT_LT(car->settings->currentSpeed, speed - 15);

    hold({Key::W}, 0.5f);
    hold({Key::W, Key::D}, 0.4f);  // the keys ease the axis in
    EXPECT_GT(car->rigidBody->AngularVelocity().y, 0.8f);
    EXPECT_EQ(car->vehicleAdjGrip, car->settings->grip);
    hold({Key::W, Key::D, Key::LeftShift}, 0.1f);
    EXPECT_LT(car->vehicleAdjGrip, 2) << "Shift drifts";

    // Zero seconds: this only releases D and Shift. W stays down for the rest of the lap, as the
    // condition below feeds nothing but A and D.
    hold({Key::W}, 0);
    EXPECT_TRUE(RunUntil(
        [&] {
            Input::FeedKey(Key::A, PlayersSteering(*car) < 0);
            Input::FeedKey(Key::D, PlayersSteering(*car) > 0);
            return HasFinished(car);
        },
        kLapLimit));
}

TEST(Races, TheSecondBodyLapsBrakesToAStandAndStaysDeadInABossFight) {
    DravoChallengeData& round = LoadTrack();
    round.laps = 1;
    const auto record = Vehicles::GetData<VehicleData>("A7");
    record->isAI = true;
    const Ref<KartScript> kart = Loader::LoadTemplate("Vehicles/Cars/A7_Prefab")->AddComponent<KartScript>();
    kart->Initialize(std::make_shared<zAirConsoleUser>(-1), record, VehicleControllers::AI, GridSlot(1));
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return HasFinished(kart); }, kLapLimit));

    // Input is cut before the brake is set by hand, so that the computer's own driving does not
    // overwrite it.
    kart->allowInput = false;
    RunFrames(2);
    kart->controller->Reset();
    kart->controller->brake = true;
    RunSeconds(8);
    EXPECT_NEAR(kart->settings->currentSpeed, 0, 0.1f);

    round.subType = Challenges::SubTypes::Boss;
    DamageData fatal{.damage = 1000};
    EXPECT_TRUE(kart->Damage(fatal));
    RunSeconds(5);
    EXPECT_FALSE(kart->Object()->IsActive());
}

TEST(Races, ProgressNeverJumpsWhereverTheLineIsAndOnlyWholeLapsCount) {
    static float lineShift;  // metres past the path's first node
    for (float shift : {0.0f, -4.0f, 30.0f}) {
        SCOPED_TRACE(shift);
        lineShift = shift;
        LoadTrack("ProvingGround", [] { SceneObject::FindInScene("FinishLine")->Translate(kForward * lineShift); });
        const Ref<CarScript> car = AddCar(VehicleControllers::AI);
        VehicleRaceData& race = *car->race;
        StartRace();
        ASSERT_TRUE(RunUntil([&] { return race.raceState == RaceStates::Racing; }));
        RunSeconds(2);
        PutOnPath(*car, -10);
        RunSeconds(3);
        EXPECT_EQ(race.lap, 1);

        const float start = race.totalProgress;
        for (float before = start; race.lap < 2 || race.totalProgress < start + race.maxProgress;) {
            RunFrames(1);
            // exchange hands back the former total and stores the new one: from 100 to 100.5 gives
            // a step of 0.5. A total that fell back at the end of a lap would show as a jump of
            // nearly maxProgress.
            ASSERT_NEAR(race.totalProgress - std::exchange(before, race.totalProgress), 0, 4);
            ASSERT_LT(race.timer, 2 * kLapLimit);
        }
        EXPECT_EQ(race.lap, 2);
    }
}

TEST(Races, LookingAheadWrapsBothWays) {
    LoadTrack();
    const Ref<CarScript> car = AddCar(VehicleControllers::AI);
    StartRace();
    PutOnPath(*car, 2, 3);
    car->rigidBody->SetVelocity(kBack * 60.0f);
    RunFrames(3);
    car->settings->currentSpeed = -20;
    PutOnPath(*car, 10, 3);
    // At -20 m/s, 2 s lead 40 m back from 10 m, to -30. The position keeps the 3 m sideways, and
    // the progress wraps to maxProgress - 30.
    EXPECT_TRUE(Near(car->race->EstimatedPositionOverXSeconds(2), {3, 0, -30}, 3));
    EXPECT_NEAR(car->race->futureProgress, car->race->maxProgress - 30, 0.1f);
    EXPECT_NEAR(car->race->offset, 3, 0.1f);
}

}  // namespace
}  // namespace palisk::test
