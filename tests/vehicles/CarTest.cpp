/*
 * Puts real cars on a loaded track and checks how they register, take damage, get put back on the
 * road, boost, fight and drive. LoadTrack has to come first, since AddCar then takes the next free
 * grid slot from the number of registered cars. StartRace lets the springs settle and releases the
 * cars, and RunFrames, RunSeconds or RunUntil let time pass before the state is read. Where
 * StartRace is left out, the cars stay frozen, or a test sets the inputs of one part by hand and
 * calls its Update directly, so that no driving disturbs the numbers.
 */
#include "camera_audio/cameras/Cameras.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "kart/weapons/VehicleWeapons.h"
#include "vehicles/RaceFixture.h"
#include "vehicles/drivers/AutoPilotController.h"
#include "vehicles/drivers/CarAIControllerScript.h"
#include "vehicles/drivers/CarUserAirConsoleControllerScript.h"
#include "vehicles/drivers/VehicleFight.h"
#include "vehicles/drivers/VehicleRubberBandData.h"
#include "vehicles/effects/VehicleDamageEffects.h"

namespace palisk::test {
namespace {

using Driver = VehicleControllers;

// Passes on the answer of Damage, which is true for the blow that kills. A hit that the car
// survives gives false, and so does a further hit on a car that is already dead.
bool Hurt(VehicleScript& car, float amount, Ref<SceneObject> sender = {}) {
    DamageData damage{.sender = sender, .damage = amount};
    return car.Damage(damage);
}

// AddCamera must come first, because the next line reads the cameraScript that it sets. The
// settings are then looked up by the name in the car's record, with the car's body as the target.
Ref<CameraScript> GiveCamera(VehicleScript& car) {
    car.AddCamera(Cameras::Create());
    Cameras::UpdateSettings(car.cameraScript, car.data->cameraSetting, car.vehicle);
    return car.cameraScript;
}

TEST(Cars, AreRegisteredFoundAndTakeTurnsAlsoAfterOneHasGone) {
    LoadTrack();
    EXPECT_FALSE(Vehicles::CanUpdate(0));
    const Ref<VehicleScript> first = AddCar(Driver::AI);
    const Ref<VehicleScript> second = AddCar(Driver::UserJoystick);
    const Ref<VehicleScript> third = AddCar(Driver::AI, "LoneWolf");
    EXPECT_EQ(second->data->tag + third->data->tag, "Player2AI3");
    EXPECT_EQ(second->controller->type, Driver::Empty);
    EXPECT_EQ(third->data->cameraSetting, "A7") << "an unknown car is replaced";
    EXPECT_EQ(Vehicles::AIVehicles(), (Vehicles::List{first, third}));

    // The second car is the nearer one, yet this search returns the first: being within 50 is
    // enough here, and nearness does not decide.
    EXPECT_EQ(Vehicles::GetTargetInRange(50, third), first);
    EXPECT_EQ(Vehicles::GetClosestTarget(third), second);
    EXPECT_FALSE(Vehicles::GetClosestTargetInRange(2, third));
    // A blow of 1000 kills the car. It is still registered at this point, but the search for
    // targets already passes over it.
    Hurt(*second, 1000);
    EXPECT_EQ(Vehicles::GetClosestTarget(third), first);

    second->DestroyVehicle();
    // Two cars are left, so the third gets its turn in every other frame: 200 / 2 = 100. Were the
    // destroyed car still counted, it would be about 67. The mod is read anew in each frame, so a
    // renumbering is picked up.
    int turns = 0;
    for (int frame = 0; frame < 200; ++frame, RunFrames(1)) turns += Vehicles::CanUpdate(third->data->mod);
    EXPECT_EQ(turns, 100);
}

TEST(Cars, ShowTheirDamageDieOnceAndComeBack) {
    LoadTrack();
    const Ref<CarScript> car = AddCar(Driver::UserDefault);
    const Ref<CarScript> killer = AddCar(Driver::UserDefault);
    const Ref<CameraScript> camera = GiveCamera(*car);
    StartRace();
    using States = VehicleDamageEffects::States;
    // The shares add up. After 0.3 the car has 70% of its health and shows nothing, after 0.4 it
    // has 60% and smokes, and after 0.7 it has 30% and is fully on fire.
    const std::pair<float, States> stages[] = {{0.3f, States::None}, {0.1f, States::Smoke}, {0.3f, States::Full}};
    for (const auto& [share, state] : stages) {
        EXPECT_FALSE(Hurt(*car, share * car->data->maxHealth));
        EXPECT_EQ(car->damageEffects->state, state);
    }
    // A copy of the handle is kept so that the end of this very sound can be seen later, whatever
    // the car's own field holds by then.
    const Audio::SFX3D fire = car->damageEffects->fireLoop;
    ASSERT_TRUE(fire);
    TapKey(Key::R);
    RunFrames(1);
    EXPECT_FALSE(fire);
    EXPECT_EQ(car->damageEffects->state, States::None);

    // The takedown is booked in this record, which the bare race does not supply. The sum is read
    // after both blows, so 1000 also shows that the second one paid nothing.
    killer->resultsData = std::make_shared<DravoChallengeResultsData::UserResultsData>();
    EXPECT_TRUE(Hurt(*car, 1000, killer->Object()));
    EXPECT_FALSE(Hurt(*car, 1000, killer->Object()));
    EXPECT_EQ(killer->resultsData->takeDownMoney, 1000);
    EXPECT_EQ(camera->cameraData->name, "Die");
    // At 1.4 seconds after its death the car is hidden. One second later it must be back on the
    // path with full health, and its camera must have left the "Die" settings for the car's own.
    RunSeconds(1.4f);
    EXPECT_FALSE(car->Object()->IsActive());
    RunSeconds(1);
    EXPECT_TRUE(car->hovering);
    EXPECT_EQ(car->data->healthAsPercentage, 1);
    EXPECT_NEAR(car->race->offset, 0, 0.1f);
    EXPECT_EQ(camera->car->target, car->vehicle);
    EXPECT_EQ(camera->cameraData->name, "A7");
}

TEST(Cars, TheirCameraStandsStillWithoutATarget) {
    LoadTrack();
    const Ref<CarScript> car = AddCar(Driver::UserDefault);
    const Ref<CameraScript> camera = Cameras::Create();
    const Vec3 stand = camera->Object()->Position();
    // No target is passed, unlike in GiveCamera. The position is compared exactly, so even a
    // slight drift in the two frames would show.
    Cameras::UpdateSettings(camera, car->data->cameraSetting);
    RunFrames(2);
    EXPECT_EQ(camera->Object()->Position(), stand);
}

TEST(Cars, AreHurtByEachOtherAndOnlyStoppedByWalls) {
    LoadTrack();
    const Ref<CarScript> car = AddCar(Driver::UserDefault);
    const Ref<CarScript> other = AddCar(Driver::UserDefault);
    StartRace();
    // From a glancing 20 degrees to head-on at 90, the car must stay within 12 of the path and
    // upright, with its up axis less than about 26 degrees off. Health is checked once after the
    // loop, because damage from any of the three runs would still be there.
    for (float yaw : {20.0f, 60.0f, 90.0f}) {
        PutOnPath(*car, 50);
        car->Object()->Rotate({0, yaw, 0});
        car->rigidBody->SetVelocity(car->Object()->Forward() * 75.0f);
        RunSeconds(1.5f);
        EXPECT_LT(std::abs(car->race->offset), 12) << yaw;
        EXPECT_GT(car->Object()->Up().y, 0.9f) << yaw;
    }
    EXPECT_EQ(car->data->health, car->data->maxHealth);

    PutOnPath(*car, 50);
    PutOnPath(*other, 54.5f);
    car->rigidBody->SetVelocity(kForward * 24.0f);
    RunFrames(6);
    // The loss is measured from full health, which holds because the walls cost nothing. Both cars
    // must end with exactly the same health, so the one that was hit pays as much as the one that
    // drove into it.
    EXPECT_NEAR(car->data->maxHealth - car->data->health, 5, 0.2f);
    EXPECT_EQ(other->data->health, car->data->health);
}

TEST(Cars, ArePutBackOnTheRoad) {
    const std::pair<const char*, void (*)(CarScript&)> mishaps[] = {
        {"fallen", [](CarScript& car) { car.Object()->Translate(kDown * 10.0f); }},
        {"overturned", [](CarScript& car) { car.Relocate(VehicleScript::RelocateTypes::OnTop); }},
        {"beyond the wall",
         [](CarScript& car) {
             car.Object()->Translate({25, 6, 0});
         }},
        {"against the wall",
         [](CarScript& car) {
             car.Object()->Translate(kRight * 10.0f), car.Object()->Rotate({0, 90, 0});
         }},
    };
    LoadTrack();
    for (Driver driver : {Driver::AI, Driver::UserAirConsole}) {
        for (const auto& [name, befall] : mishaps) {
            const Ref<CarScript> car = AddCar(driver);
            // Called for each new car, because this is what lets it settle and then releases it.
            StartRace();
            PutOnPath(*car, 40);
            befall(*car);
            // No input is fed, so the AirConsole car too has to find its way by itself from 40 to
            // beyond 120. The upper bound of 200 rules out a car that was merely set down far
            // along the lap.
            EXPECT_TRUE(RunUntil([&] { return car->race->progress > 120 && car->race->progress < 200; }, 14))
                << ToString(driver) << " " << name;
            // Leaves the road to the car of the next case.
            car->DestroyVehicle();
        }
    }
}

TEST(Cars, AreTurnedBackOverOnlyOnceTheyHaveComeToRest) {
    LoadTrack();
    const Ref<CarScript> car = AddCar(Driver::UserAirConsole);
    StartRace();
    PutOnPath(*car, 40);
    car->Relocate(VehicleScript::RelocateTypes::OnTop);
    // The speed is set again in each frame, so that friction cannot bring the car to rest within
    // the 30 frames. Its up axis must still point down afterwards.
    for (int frame = 0; frame < 30; ++frame) {
        car->rigidBody->SetVelocity(car->Object()->Forward() * 30.0f);
        RunFrames(1);
    }
    EXPECT_LT(car->Object()->Up().y, 0) << "righted while sliding";
    car->rigidBody->SetVelocity(kZero);
    car->rigidBody->SetAngularVelocity(kZero);
    RunFrames(1);
    EXPECT_GT(car->Object()->Up().y, 0.9f);
}

TEST(Cars, NitroFavoursThoseBehindWidensTheViewAndEnds) {
    LoadTrack();
    const Ref<CarScript> car = AddCar(Driver::UserAirConsole);
    const Ref<Camera> view = GiveCamera(*car)->cameraComponent;
    StartRace();
    PutOnPath(*car, 5);
    RunSeconds(2);
    const float plainView = view->fieldOfView;
    // Taken before the first boost, as the measure for the count of objects at the end.
    const int objects = SceneObject::Count();

    car->race->position = 4;
    car->AddPower(VehiclePowers::Nitro);
    // Copied now, because the next AddPower overwrites the same record. From fourth place the car
    // gets the full boost, from first place 0.67 of it. The second nitro also renews the one
    // active item instead of adding another.
    const float fullBoost = car->nitroData.speedBoost;
    EXPECT_FALSE(car->nitroData.boostFov);
    car->race->position = 1;
    car->AddPower(VehiclePowers::Nitro);
    EXPECT_TRUE(car->nitroData.boostFov);
    EXPECT_FLOAT_EQ(car->nitroData.speedBoost, fullBoost * 0.67f);
    EXPECT_EQ(car->activeItems.size(), 1u);
    RunSeconds(1.5f);
    EXPECT_GT(car->settings->currentSpeed, 55);
    EXPECT_GE(car->currentGear, 5);
    EXPECT_GT(view->fieldOfView, plainView + 10);

    RunSeconds(1.5f);
    EXPECT_FALSE(car->nitro || car->HasActiveItem(ItemTypes::Nitro));
    EXPECT_FALSE(car->Object()->FindDeep("NitroFlame_Prefab"));
    car->nitro = true;  // as a special weapon does, with the spent record
    // The flag is set without AddPower, so nothing has renewed the record. The margin of 10 leaves
    // room for a few effects but not for new ones piling up.
    RunFrames(2);
    EXPECT_LT(SceneObject::Count(), objects + 10);
}

TEST(Cars, TheChaseCameraTrailsTheCarAndLooksBackOnRequest) {
    LoadTrack();
    const Ref<CarScript> car = AddCar(Driver::UserAirConsole);
    const Ref<SceneObject> camera = GiveCamera(*car)->Object();
    StartRace();
    for (bool backward : {false, true, false}) {
        Input::FeedKey(Key::C, backward);
        RunSeconds(1);
        // In the car's own space a positive z lies in front of it. Looking back therefore puts the
        // camera about 6 ahead of the car, and otherwise it trails by about 6.5. It faces the car
        // in both cases, and the last round checks that letting go of the key brings it back.
        const float ahead = car->Object()->InverseTransformPoint(camera->Position()).z;
        EXPECT_NEAR(ahead, backward ? 6 : -6.5f, 2);
        EXPECT_GT(Dot(camera->Forward(), Normalized(car->Object()->Position() - camera->Position())), 0.9f);
    }
}

TEST(Cars, TheComputerFiresIntoItsTwoArcsOnly) {
    LoadTrack();
    const Ref<CarScript> car = AddCar(Driver::AI);
    const Ref<CarScript> target = AddCar(Driver::UserAirConsole);
    Vehicles::EnableFight(true);
    EXPECT_FALSE(target->fight->enabled);
    car->fight->aggro = 1;
    VehicleWeapons& weapons = *car->weapons;
    // The fixture boots the game without weapons, so they are switched on and given their ranges
    // by hand.
    weapons.enabled = weapons.hasWeapons = true;
    weapons.ranges = {.primary = {40}, .secondary = {20}, .minMax = {0, 40}};

    // At {0, 0, 30} the target is within 40 but beyond 20, so the primary alone fires. At {5, 0,
    // 12} it is 13 away and 23 degrees off, and both fire. At {10, 0, 12} it is 40 degrees off,
    // outside the front arc. Behind the car, the secondary fires if a defensive weapon is
    // available.
    const struct {
        Vec3 where;
        int defensive;
        bool primary, secondary;
    } cases[] = {{{0, 0, 30}, 0, true, false},   {{5, 0, 12}, 0, true, true},   {{10, 0, 12}, 1, false, false},
                 {{0, 0, -15}, 0, false, false}, {{5, 0, -15}, 1, false, true}, {{0, 0, 50}, 1, false, false}};
    for (const auto& [where, defensive, primary, secondary] : cases) {
        target->Object()->SetPosition(car->Object()->TransformPoint(where));
        weapons.availability.defensive = defensive;
        // Cleared so that the shot of the case before does not hold back this one. No frames run
        // in the loop, so the positions stay as they were set.
        car->fight->primaryCounter = 0;
        car->fight->Update();
        EXPECT_EQ(car->controller->primaryFire, primary) << ToString(where);
        EXPECT_EQ(car->controller->secondaryFire, secondary) << ToString(where);
        // Being targeted depends on the distance alone, even when neither weapon fires. The list
        // must hold the car once, not once for each Update.
        EXPECT_EQ(target->race->targetedBy.size(), Length(where) < 40 ? 1u : 0u);
    }
    EXPECT_EQ(car->fight->state, VehicleFight::States::Cooldown);
}

TEST(Cars, TheComputerCatchesUpAndWaits) {
    DravoChallengeData& round = LoadTrack();
    const Ref<CarScript> car = AddCar(Driver::AI);
    round.progress.bestUserVehicle = AddCar(Driver::UserAirConsole);
    round.progress.bestUserVehicle->race->position = 4;
    round.allStarted = true;
    // The best player is fourth. One place behind with a gap of 17.5 adds 1.5 to the top speed,
    // and the same lead takes 1.5 away. Three places and 200 behind adds 9, where the gap alone,
    // in proportion, would give about 17.
    const std::tuple<int, float, float> cases[] = {{5, -17.5f, 1.5f}, {3, 17.5f, -1.5f}, {7, -200, 9}};
    for (const auto& [place, lead, extraSpeed] : cases) {
        car->race->position = place;
        car->race->totalProgress = lead;
        car->rubberBand->Update();
        EXPECT_FLOAT_EQ(car->rubberBand->maxSpeedOffset, extraSpeed);
    }
}

TEST(Cars, AnAssistZoneKeepsTheAutopilotOff) {
    LoadTrack();
    const Ref<CarScript> car = AddCar(Driver::UserAirConsole);
    const Ref<SceneObject> zone = SceneObject::Create("Zone");
    zone->SetPosition(kForward * 100.0f);
    zone->AddComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<AutoPilotController>();
    StartRace();
    for (float metres : {50.0f, 100.0f}) {
        PutOnPath(*car, metres);
        // Moves the car off the path's own point onto the straight line on which the zone stands,
        // so that 100 is the middle of the zone. Turned by 110 degrees it faces partly backwards,
        // which brings in the autopilot at 50 but not inside the zone.
        car->Object()->SetPosition(kForward * metres);
        car->Object()->Rotate({0, 110, 0});
        RunFrames(4);
        EXPECT_EQ(car->controller.As<CarUserAirConsoleControllerScript>()->autoPilot, metres == 50);
    }
}

TEST(Cars, TwoTracksHaveRulesOfTheirOwnForPuttingThemBack) {
    DravoChallengeData& round = LoadTrack();
    // The loaded scene is still the proving ground: the special rules go by the name held in the
    // round. From 800 the car is moved on to 840 and from 860 to 870, while at 845 it stays where
    // it is.
    round.scene = "Track7";
    const Ref<CarScript> car = AddCar(Driver::AI);
    for (const auto& [lost, found] : {std::pair(800, 840), std::pair(845, 845), std::pair(860, 870)}) {
        PutOnPath(*car, lost);
        car->Relocate(VehicleScript::RelocateTypes::ClosestPoint);
        EXPECT_NEAR(car->race->progress, found, 1);
    }

    round.scene = "Track10";
    car->AddController(Driver::AI);
    car->data->modelName = "Mammoth";
    Vehicles::AllowInput(true);  // but it is frozen, and so gets stuck
    EXPECT_TRUE(RunUntil([] { return CountLogged("InstaReset Mammoth") > 0; }, 2.5f));
}

TEST(Cars, PutBackAfterStickingTooLongTheComputerStillMakesForItsWayOut) {
    LoadTrack();
    const Ref<CarScript> car = AddCar(Driver::AI);
    const auto driver = car->controller.As<CarAIControllerScript>();
    const Ref<SceneObject> target = car->Object()->FindDeep(car->data->name + "AIHelper");
    // Set down 6 beside the path, because a car on the path returns to Race within a frame, as the
    // end of this test shows.
    PutOnPath(*car, 40, 6);
    Vehicles::AllowInput(true);  // but it is frozen, and so gets stuck, away from the path
    ASSERT_TRUE(RunUntil([&] { return driver->raceStates == PathDriverScript::RaceStates::Unstuck; }, 3));
    RunFrames(1);
    const Vec3 wayOut = target->Position();

    PutOnPath(*car, 60, 6);
    ASSERT_TRUE(RunUntil([] { return CountLogged("STUCK TOO LONG") > 0; }, 2.5f));
    RunFrames(1);
    EXPECT_EQ(driver->raceStates, PathDriverScript::RaceStates::Unstuck);
    // The car was moved 20 further along in the meantime, yet the target must not have moved:
    // being put back does not choose a new way out.
    EXPECT_TRUE(Near(target->Position(), wayOut, 0.01f));

    PutOnPath(*car, 40);
    RunFrames(1);
    EXPECT_EQ(driver->raceStates, PathDriverScript::RaceStates::Race);
}

TEST(Cars, TakeADriverInAndSetItDownOnTheRoof) {
    LoadTrack();
    const Ref<CarScript> car = AddCar(Driver::Empty);
    const Ref<CameraScript> camera = Cameras::Create();
    const Ref<SceneObject> walker = SceneObject::Create("Walker");
    // Gives the camera settings that differ from the car's, so that the end of the test can tell
    // whether leaving the car restores what was there before.
    Cameras::UpdateSettings("Die", walker);
    car->EnterVehicle(Driver::UserDefault, walker);
    RunFrames(2);
    EXPECT_FALSE(walker->IsActive());
    EXPECT_EQ(car->controller->type, Driver::UserDefault);
    EXPECT_EQ(camera->cameraData->name, "A7");

    car->ExitVehicle();
    RunFrames(2);
    EXPECT_TRUE(walker->IsActive());
    // The driver is set down above the car's origin by the height of the car plus a gap of 0.1.
    EXPECT_TRUE(Near(walker->Position(), car->Object()->Position() + kUp * (car->settings->height + 0.1f), 0.1f));
    EXPECT_EQ(camera->cameraData->name, "Die");
}

TEST(Cars, TheComputerMayBrakeForACarInItsWay) {
    LoadTrack().allStarted = true;
    const Ref<CarScript> car = AddCar(Driver::AI), obstacle = AddCar(Driver::UserDefault);
    StartRace();
    PutOnPath(*car, 50);
    PutOnPath(*obstacle, 57);
    // The obstacle gets no input and stands 7 ahead. The same scene runs first with braking
    // forbidden, which shows that the brake comes from the permission and not from the start.
    for (const bool allowed : {false, true}) {
        car->controller.As<PathDriverScript>()->allowBraking = allowed;
        RunFrames(4);
        EXPECT_EQ(car->controller->brake, allowed);
    }
}

}  // namespace
}  // namespace palisk::test
