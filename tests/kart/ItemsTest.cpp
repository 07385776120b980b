/*
 * Plays out hits, items, zones and pick-ups with whole cars on a loaded track and checks what
 * becomes of the cars. Most cases make a Duel, which loads the track and readies two racing cars,
 * then set the cars down with Place, use an item or lay an object, step frames and read the
 * outcome from the car. Place names a spot by metres along the path and to the side, so distances
 * and times follow from plain sums. Where a table of cases uses a Duel, it is made inside the
 * loop, so that each row starts on a freshly loaded track.
 */
#include "kart/items/Items.h"

#include <set>

#include "camera_audio/cameras/Cameras.h"
#include "combat/projectiles/Projectiles.h"
#include "framework/resources/Loader.h"
#include "kart/items/kinds/LaunchedItems.h"
#include "kart/items/objects/BlockScript.h"
#include "kart/items/objects/ShieldScript.h"
#include "kart/penalties/VehiclePenaltyScript.h"
#include "kart/penalties/Zones.h"
#include "kart/pickups/PickUpScript.h"
#include "kart/pickups/PickUps.h"
#include "kart/weapons/VehicleWeapons.h"
#include "vehicles/RaceFixture.h"

namespace palisk::test {
namespace {

using Car = Ref<CarScript>;
using Reaction = VehiclePenalties;
constexpr float kSpot = 60;  // metres into the first straight
constexpr float kPace = 35;  // metres per second

// The velocity comes last because it points along the nose as it is after the move. The closest
// segment is forced to update because a car set down elsewhere has left the one it was last on. A
// speed left out stops the car.
void Place(Car car, float metres, float speed = 0, float offset = 0) {
    PutOnPath(*car, metres, offset);
    car->race->forceUpdateClosestSegment = true;
    car->race->UpdatePath();
    car->rigidBody->SetVelocity(car->Object()->Forward() * speed);
}

float Speed(Car car) { return Dot(car->rigidBody->Velocity(), car->Object()->Forward()); }

void FailOnMissing(std::string_view kind, std::string_view name) { ADD_FAILURE() << "missing " << kind << " " << name; }

/// Two racing cars on a fresh track, whose drivers touch nothing.
struct Duel : Tracked {
    Car user, rival;

    // The rival waits 200 metres ahead until a case places it. The race states are set after
    // StartRace, so that both cars race at once. The listener comes last: something reported
    // missing during the setup does not fail the case, while anything later does, for as long as
    // the Duel lasts.
    explicit Duel(VehicleControllers rivalsDriver = VehicleControllers::UserDefault) {
        LoadTrack();
        user = AddCar(VehicleControllers::UserDefault);
        rival = AddCar(rivalsDriver);
        user->AddCamera(Cameras::Create());
        Cameras::UpdateSettings(user->cameraScript, user->data->cameraSetting, user->vehicle);
        StartRace();
        user->race->raceState = rival->race->raceState = RaceStates::Racing;
        Place(user, kSpot);
        Place(rival, kSpot + 200);
        RunFrames(2);
        Log::OnMissing.Add(this, FailOnMissing);
    }

    void Use(ItemTypes item) const {
        Vehicles::AssignItem(ToString(item), user);
        user->currentItem->Use();
    }
};

/// The first reaction that the car gets within that time.
Reaction AwaitReaction(Car car, float seconds) {
    // Sixty frames make a second, so 2 seconds are at most 120 steps. A car already in a reaction
    // takes no step, and one that gets none in time yields None.
    for (int frame = 0; frame < seconds * 60 && !car->currentPenalty; ++frame) RunFrames(1);
    return Vehicles::GetPenaltyType(car);
}

Ref<SceneObject> LayZone(const std::string& name, Car on) {
    const Ref<SceneObject> zone = Loader::LoadTemplate("Track/" + name + "_Prefab");
    // The zone takes the car's present pose, so a case lays it first and then moves the car back
    // to drive in.
    zone->SetPose(on->Object()->Position(), on->Object()->Rotation());
    return zone;
}

TEST(HitReactions, EachCostsSpeedAndGivesTheKartBack) {
    const struct {
        Reaction kind;
        // Bounds on the forward speed and the height gained at the moment the reaction ends.
        float mostSpeed, leastHeight;
        bool turns;
    } cases[] = {
        {Reaction::Spin, 24, 0, true},        {Reaction::SlowDown, 24, 0, false},
        {Reaction::FullStop, 8, 0, false},    {Reaction::FullStopJump, 8, 0.4f, false},
        {Reaction::FullStopFlip, 8, 3, true}, {Reaction::FullStopSpin, 8, 3, true},
    };
    for (const auto& [kind, mostSpeed, leastHeight, turns] : cases) {
        SCOPED_TRACE(ToString(kind));
        const Duel duel;
        const Car car = duel.user;
        Place(car, kSpot, kPace);
        RunFrames(8);  // down onto its springs, whose dampers resist a hop
        const float ground = car->Object()->Position().y;
        car->AddPenalty(kind);
        // A reaction that comes while another runs is dropped: the list still holds the first kind
        // alone.
        car->AddPenalty(Reaction::SlowDown);
        EXPECT_EQ(car->activePenalties, std::vector{kind});
        EXPECT_EQ(car->allowInput, !turns);
        EXPECT_EQ(car->cameraScript->car->target != car->vehicle, turns);

        float twist = 0;
        // Sixty-one frames are just over a second; a reaction that lasts longer fails the check
        // below that it is over.
        for (int frame = 0; frame < 61 && car->currentPenalty; ++frame) {
            RunFrames(1);
            // The body turns against the car's object, and the largest angle seen counts. Two
            // rotations are never more than 180 degrees apart, so passing 150 takes nearly half a
            // turn.
            twist = std::max(twist, Angle(car->vehicle->Rotation(), car->Object()->Rotation()));
        }
        EXPECT_EQ(twist > 150, turns);
        EXPECT_LT(Speed(car), mostSpeed);
        // With the margin of 0.2, a flip must end more than 2.8 metres up, and a plain spin may
        // end slightly lower than it began.
        EXPECT_GT(car->Object()->Position().y - ground, leastHeight - 0.2f);
        EXPECT_FALSE(car->currentPenalty);
        EXPECT_TRUE(car->allowInput && car->activePenalties.empty());
        EXPECT_EQ(car->cameraScript->car->target, car->vehicle);
        EXPECT_EQ(car->Object()->Child(1), car->wheelsHolder);

        RunSeconds(3);
        EXPECT_GT(car->Object()->Up().y, 0.95f) << "it lands on its wheels";
        EXPECT_EQ(car->data->health, car->data->maxHealth);
    }
}

TEST(HitReactions, OneThatIsCutShortLeavesTheBodyAtItsAngle) {
    const Duel duel;
    const Car car = duel.user;
    car->AddPenalty(Reaction::FullStopFlip);
    RunFrames(15);
    DamageData fatal;
    // The car dies a quarter of a second into the flip, so the reaction never reaches its own end.
    // Eight seconds later the car must have its input and camera back, while the body still stands
    // at an angle.
    car->Die(fatal);
    RunSeconds(8);
    ASSERT_TRUE(car->Object()->IsActive());
    EXPECT_TRUE(car->allowInput && !car->currentPenalty);
    EXPECT_NE(car->settings->bankingVector.x, 0);
    EXPECT_GT(Angle(car->vehicle->Rotation(), car->Object()->Rotation()), 1);
    EXPECT_EQ(car->cameraScript->car->target, car->vehicle);
}

TEST(Items, EachWeaponCatchesARivalAndSparesItsUser) {
    // The distances are metres from the user, negative for a rival behind, who runs into what is
    // left on the road. Both cars do 35 metres per second, so 20 metres take about 0.57 of the 2
    // seconds allowed.
    const struct {
        ItemTypes item;
        float rivalAhead, rivalAside;
        Reaction expected;
    } cases[] = {
        {ItemTypes::Rocket, 25, 0, Reaction::FullStopFlip},     {ItemTypes::Flower, 25, 0, Reaction::FullStopFlip},
        {ItemTypes::HomingBomb, 25, 0, Reaction::FullStopFlip}, {ItemTypes::WaterDrop, 20, 5, Reaction::SlowDown},
        {ItemTypes::WaterBalloon, 20, 5, Reaction::Spin},       {ItemTypes::HoneySplat, -20, 0, Reaction::SlowDown},
        {ItemTypes::OilSpil, -20, 0, Reaction::Spin},           {ItemTypes::Tornado, -20, 0, Reaction::FullStopSpin},
        {ItemTypes::Hammer, 0, 3.5f, Reaction::FullStopJump},
    };
    for (const auto& [item, rivalAhead, rivalAside, expected] : cases) {
        SCOPED_TRACE(ToString(item));
        const Duel duel;
        Place(duel.user, kSpot, kPace);
        Place(duel.rival, kSpot + rivalAhead, kPace, rivalAside);
        // Second place, because the leader uses the water items in another way, tried in a case
        // below. No frame runs before the use, so the value stands.
        duel.user->race->position = 2;
        duel.Use(item);
        EXPECT_EQ(AwaitReaction(duel.rival, 2), expected);
        EXPECT_FALSE(duel.user->currentPenalty);
        EXPECT_EQ(duel.user->data->health, duel.user->data->maxHealth);

        RunSeconds(11);
        EXPECT_TRUE(Projectiles::Ensure().AllProjectiles.empty());
        EXPECT_TRUE(duel.user->activeItems.empty());
        EXPECT_EQ(Items::Ensure().Object()->ChildCount(), 0);
    }
}

TEST(Items, ATornadoThrowsAKartOnlyOnceThoughItLandsInIt) {
    const Duel duel(VehicleControllers::AI);
    duel.Use(ItemTypes::Tornado);
    Place(duel.user, kSpot + 200);
    RunSeconds(1);
    const Ref<SceneObject> tornado = Items::Ensure().Object()->Child(0);
    int throws = 0;
    // The user's car owns the listener, so that it ends with the scene: the lambda holds a
    // reference to a local.
    tornado->GetComponent<VehiclePenalizerScript>()->OnPenalized.Add(duel.user.Get(), [&] { ++throws; });
    // Three metres behind the middle and facing it. Eight seconds leave time to be thrown and to
    // come down in the tornado again, and the count must still be one.
    duel.rival->Object()->SetPose(tornado->Position() + kBack * 3.0f, kNoRotation);  // its nose just inside
    duel.rival->Relocate(VehicleScript::RelocateTypes::InPlace);
    RunSeconds(8);
    EXPECT_EQ(throws, 1);
}

TEST(Items, PathProjectilesFollowTheirLaneRoundBends) {
    for (const ItemTypes item : {ItemTypes::Rocket, ItemTypes::Flower, ItemTypes::HomingBomb}) {
        SCOPED_TRACE(ToString(item));
        const Duel duel;
        Place(duel.user, 250, 0, 4);
        Place(duel.rival, 560, 0, 4);
        // Makes sure that the road bends between the two cars: a shot that kept its first heading
        // would miss, so a hit shows that it followed the lane.
        ASSERT_GT(Angle(duel.user->Object()->Forward(), duel.rival->Object()->Forward()), 45);
        Vehicles::AssignItem(ToString(item), duel.user);
        // The cast gives null for the other items. The rocket's type must be set between the
        // hand-out and the use, so Duel::Use, which does both at once, does not serve here.
        if (const auto rocket = duel.user->currentItem.As<RocketItemScript>()) {
            rocket->rocketType = RocketItemScript::RocketTypes::ByPath;
        }
        duel.user->currentItem->Use();
        EXPECT_EQ(AwaitReaction(duel.rival, 5), Reaction::FullStopFlip);
    }
}

TEST(Items, TheLeaderLobsWaterOntoTheRoadAhead) {
    for (const ItemTypes item : {ItemTypes::WaterDrop, ItemTypes::WaterBalloon}) {
        SCOPED_TRACE(ToString(item));
        const Duel duel(VehicleControllers::AI);
        Place(duel.user, 20);
        Place(duel.rival, 0, 10);
        RunFrames(2);
        // The rival stands 20 metres behind the user, so its first place is set by hand, after the
        // last frame and before the use.
        duel.rival->race->position = 1;
        Vehicles::AssignItem(ToString(item), duel.rival);
        duel.rival->currentItem->itemData.amount = 1;
        duel.rival->currentItem->Use();
        ASSERT_TRUE(Projectiles::Ensure().AllProjectiles.at(0)->data.name.ends_with("Physics"));
        Place(duel.user, 400);
        RunSeconds(3);
        const auto splash = SceneObject::FindComponentInScene<VehiclePenalizerScript>();
        ASSERT_TRUE(splash);
        EXPECT_FALSE(splash->CanPenalize(duel.rival));
        EXPECT_TRUE(splash->CanPenalize(duel.user));
    }
}

TEST(Items, NitroAndHornBoostAndTheHornStartlesThoseNear) {
    // The horn's reach lies between 9 and 11 metres, and the nitro row shows that a boost alone
    // startles nobody that near. A startled car moves upward at more than 1 metre per second one
    // frame later.
    const struct {
        ItemTypes item;
        float rivalAhead;
        bool startled;
    } cases[] = {{ItemTypes::Nitro, 9, false}, {ItemTypes::Horn, 9, true}, {ItemTypes::Horn, 11, false}};
    for (const auto& [item, rivalAhead, startled] : cases) {
        const Duel duel(VehicleControllers::AI);
        Place(duel.rival, kSpot + rivalAhead);
        duel.Use(item);
        EXPECT_TRUE(duel.user->nitro);
        RunFrames(1);
        EXPECT_EQ(duel.rival->rigidBody->Velocity().y > 1, startled) << ToString(item) << rivalAhead;
    }
}

TEST(Items, ABlockStopsAKartUnlessItIsShielded) {
    for (const bool shielded : {false, true}) {
        SCOPED_TRACE(shielded);
        const Duel duel;
        Place(duel.rival, kSpot + 40, kPace);
        Vehicles::AssignItem("Block", duel.rival);
        duel.rival->currentItem->Use();
        if (shielded) duel.Use(ItemTypes::Shield);
        RunSeconds(2);
        EXPECT_EQ(duel.rival->data->health, duel.rival->data->maxHealth);
        const auto block = SceneObject::FindComponentInScene<BlockScript>();

        // Ten metres short of where the rival used the block: at 35 metres per second that takes
        // about 0.29 of the 0.4 seconds.
        Place(duel.user, kSpot + 30, kPace);
        RunSeconds(0.4f);
        // The reference turns null once the block is destroyed. A shielded kart breaks the block
        // and keeps its speed and health; without a shield the block stays and the kart loses
        // both.
        EXPECT_EQ(!block, shielded);
        EXPECT_EQ(Speed(duel.user) > 25, shielded) << Speed(duel.user);
        EXPECT_EQ(duel.user->data->health == duel.user->data->maxHealth, shielded) << duel.user->data->health;
        RunSeconds(10);
        EXPECT_EQ(Items::ParentObject()->ChildCount(), 0);
    }
}

TEST(Items, AShieldLetsABombPassAndASecondOneRenewsIt) {
    const Duel duel;
    const float mass = duel.user->rigidBody->Mass();
    duel.Use(ItemTypes::Shield);
    Place(duel.rival, kSpot - 30);
    Vehicles::AssignItem("HomingBomb", duel.rival);
    duel.rival->currentItem->Use();
    EXPECT_EQ(AwaitReaction(duel.user, 7.2f), Reaction::None);
    EXPECT_EQ(duel.user->data->health, duel.user->data->maxHealth);

    duel.Use(ItemTypes::Shield);
    // The wait above ran its full 7.2 seconds, so the shield is still on 13.7 seconds after the
    // first use and off 8 seconds after the second: its time starts anew.
    RunSeconds(6.5f);
    EXPECT_TRUE(duel.user->HasActiveItem(ItemTypes::Shield));
    EXPECT_EQ(duel.user->rigidBody->Mass(), ShieldScript::kMass);
    RunSeconds(1.5f);
    EXPECT_FALSE(duel.user->HasActiveItem(ItemTypes::Shield));
    // A second shield that remembered the mass it found would put back kMass here, not the kart's
    // own.
    EXPECT_EQ(duel.user->rigidBody->Mass(), mass);
    EXPECT_EQ(duel.user->settings->mass, mass);
}

TEST(Items, ABombRunsOnThroughAShieldedKartToTheNext) {
    const Duel duel;
    duel.Use(ItemTypes::Shield);
    const Car next = AddCar(VehicleControllers::UserDefault);
    // This car joins after StartRace, so its state is set by hand. The cars stand in line, the
    // rival at 30 metres, the shielded user at 60 and this one at 100, so the bomb has to get past
    // the user.
    next->race->raceState = RaceStates::Racing;
    Place(next, kSpot + 40);
    Place(duel.rival, kSpot - 30);
    RunFrames(2);
    Vehicles::AssignItem("HomingBomb", duel.rival);
    duel.rival->currentItem->Use();
    EXPECT_EQ(AwaitReaction(next, 2), Reaction::FullStopFlip);
    EXPECT_FALSE(duel.user->currentPenalty);
    EXPECT_EQ(duel.user->data->health, duel.user->data->maxHealth);
}

TEST(Items, TheDriverAtTheHandOutDecidesHowTheItemIsUsed) {
    const Duel duel(VehicleControllers::AI);
    const Car car = duel.rival;
    Vehicles::AssignItem("OilSpil", car);
    Game::state.paused = true;
    RunSeconds(5);
    Game::state.paused = false;
    ASSERT_TRUE(car->currentItem);
    EXPECT_EQ(car->currentItem->itemData.amount, 2) << "the paused computer does not use it";
    // The item was handed out to a computer driver, so it is used up although a player drives now.
    // The second half turns this round: an item handed to a player waits for the button under a
    // computer driver.
    car->AddController(VehicleControllers::UserDefault);
    RunSeconds(8);
    EXPECT_FALSE(car->currentItem) << "the computer's chance stays with the item";

    Vehicles::AssignItem("OilSpil", car);
    car->AddController(VehicleControllers::AI);
    RunSeconds(5);
    ASSERT_TRUE(car->currentItem);
    EXPECT_EQ(car->currentItem->itemData.amount, 2) << "the player's item waits for the button";
    car->allowInput = false;  // so that the driver does not overwrite its button
    RunFrames(1);
    car->controller->use = true;
    RunFrames(1);
    EXPECT_EQ(car->currentItem->itemData.amount, 1);
}

TEST(Items, TheDrawGoesByPlaceAndEveryKindHasAnIcon) {
    LoadTrack();
    // The names that come up in 200 draws. The sets below must match exactly, so a name that does
    // not belong fails, and so does one that never comes up; the fixed seed makes the draws
    // repeatable.
    const auto drawn = [](int place) {
        std::set<std::string> names;
        for (int i = 0; i < 200; ++i) names.insert(Items::GetRandomItemData(place).name);
        return names;
    };
    EXPECT_EQ(drawn(1), (std::set<std::string>{"WaterBalloon", "OilSpil", "Rocket", "Tornado", "Block"}));
    EXPECT_EQ(drawn(8), (std::set<std::string>{"Nitro", "WaterBalloon", "Horn", "Rocket", "HomingBomb", "Shield"}));
    // Covers every kind only while Shield is the last in the enum.
    for (int kind = 0; kind <= int(ItemTypes::Shield); ++kind) {
        EXPECT_TRUE(Loader::LoadObject("Sprites/Items/" + ToString(ItemTypes(kind)))) << kind;
    }
}

TEST(Items, EightComputerCarsLapThroughRowsOfBoxes) {
    LoadTrack();
    for (int i = 0; i < 8; ++i) AddCar(VehicleControllers::AI);
    const VehicleRaceData& race = *Vehicles::AllVehicles().front()->race;
    for (const float share : {0.08f, 0.35f, 0.7f}) {
        const float metres = share * race.maxProgress;
        const auto segment = race.path->GetSegmentFromDistance(metres);
        for (const float offset : {-6, -2, 2, 6}) {
            PickUps::Create("PickUpItem", segment->GetPosition(metres) + segment->right * offset);
        }
    }
    StartRace();
    std::set<Reaction> seen;
    // A hundred seconds, sampled ten times a second; a reaction shorter than that could slip
    // between two samples.
    for (int step = 0; step < 1000; ++step) {
        RunSeconds(0.1f);
        for (const auto& car : Vehicles::AllVehicles()) seen.insert(Vehicles::GetPenaltyType(car));
    }
    EXPECT_GE(seen.size(), 4) << "none, and three kinds of reaction";
    // Progress adds up over the laps: every car must manage a lap and a half, which one left stuck
    // by a hit would not.
    for (const auto& car : Vehicles::AllVehicles()) EXPECT_GT(car->race->totalProgress, 1.5f * race.maxProgress);
}

TEST(Zones, NitroAndShieldDecideWhoIsCaught) {
    // An empty item means that none is used. Nitro carries a car over honey but not over lava,
    // while a shield holds against lava.
    const struct {
        const char* zone;
        std::optional<ItemTypes> item;
        Reaction expected;
    } cases[] = {
        {"OilSlick", {}, Reaction::Spin},
        {"IcePatch", {}, Reaction::Spin},
        {"HoneyPool", {}, Reaction::SlowDown},
        {"WaterPool", {}, Reaction::SlowDown},
        {"HoneyPool", ItemTypes::Nitro, Reaction::None},
        {"LavaPool", ItemTypes::Nitro, Reaction::FullStopJump},
        {"LavaPool", ItemTypes::Shield, Reaction::None},
        {"BoostPad", {}, Reaction::None},
    };
    for (const auto& [zone, item, expected] : cases) {
        const Duel duel;
        LayZone(zone, duel.user);
        // Twelve metres at this pace take about 0.34 seconds, so the user is on the zone well
        // before the 0.7 run out.
        Place(duel.user, kSpot - 12, kPace);
        if (item) duel.Use(*item);
        EXPECT_EQ(AwaitReaction(duel.user, 0.7f), expected) << zone;
        EXPECT_EQ(duel.user->nitro, item == ItemTypes::Nitro || zone == std::string("BoostPad")) << zone;
    }
}

TEST(Zones, LimitsRunOutUntilTheZoneIsUsedAnew) {
    for (const auto limit : {VehiclePenalizerScript::Types::Limited, VehiclePenalizerScript::Types::TimeLimited}) {
        const Duel duel;
        const Ref<SceneObject> pool = LayZone("OilSlick", duel.user);
        const auto zone = pool->GetComponent<VehiclePenalizerScript>();
        zone->type = limit;
        // The user stands in the zone as its owner and is not caught, yet the limit runs out and
        // the zone goes inactive.
        zone->SetOwner(duel.user, false);
        EXPECT_EQ(AwaitReaction(duel.user, 1.1f), Reaction::None);
        EXPECT_FALSE(zone->active);
        // Off for one frame and on again, the zone works anew, and now it catches its owner too.
        pool->SetActive(false);
        RunFrames(1);
        pool->SetActive(true);
        EXPECT_EQ(AwaitReaction(duel.user, 0.1f), Reaction::Spin);
    }
}

TEST(PickUps, EachGivesItsRewardOnceAndComesBack) {
    const struct {
        const char* name;
        // The car comes as a parameter because only a lambda without captures converts to a plain
        // function pointer. A row without preparation leaves the second pointer null.
        bool (*rewarded)(const CarScript&);
        void (*prepare)(CarScript&) = nullptr;
    } cases[] = {
        {"Nitro", [](const CarScript& car) { return car.nitro; }},
        {"Repair", [](const CarScript& car) { return car.data->health == car.data->maxHealth; }},
        {"Cash", [](const CarScript& car) { return car.resultsData->pickUpMoney == 250; }},
        {"PickUpStar", [](const CarScript& car) { return car.resultsData->pickUpMoney == 50; }},
        {"HiddenPackage", [](const CarScript& car) { return car.resultsData->hiddenPackage; }},
        {"PickUpItem", [](const CarScript& car) { return bool(car.currentItem); }},
        {"PickUpItemLow", [](const CarScript& car) { return bool(car.currentItem); }},
        {"Ammo", [](const CarScript& car) { return car.weapons->ammo.secondaryAmmo > 0; },
         [](CarScript& car) {
             car.weapons->Build("MineLayer", false, {"Rear"});
             car.weapons->ammo.secondaryAmmo = 0;
         }},
    };
    LoadTrack();
    Game::helpers.noWeapons = false;
    for (const auto& [name, rewarded, prepare] : cases) {
        SCOPED_TRACE(name);
        const Duel duel;
        const Car car = duel.user;
        // Money and hidden packages are credited to this record. The low health set next leaves
        // Repair something to restore.
        car->resultsData = std::make_shared<DravoChallengeResultsData::UserResultsData>();
        car->data->SetHealth(10);
        if (prepare) prepare(*car);
        // Placed ten metres ahead and 1.5 to the side; the car covers 17.5 metres in the half
        // second, enough to reach it.
        const Ref<PickUpScript> token = PickUps::Create(name, car->Object()->TransformPoint({1.5f, 1, 10}));
        // Read now, because a token that does not come back is gone once it is taken.
        const bool respawns = token->data.respawn;
        Place(car, kSpot, kPace);
        EXPECT_FALSE(rewarded(*car));
        RunSeconds(0.5f);
        EXPECT_TRUE(rewarded(*car));
        ASSERT_EQ(bool(token), respawns);
        if (!respawns) continue;
        EXPECT_TRUE(token->data.pickedUp);
        RunSeconds(token->data.sourceRespawnTime);
        EXPECT_FALSE(token->data.pickedUp);
    }
}

TEST(PickUps, AnUnarmedCarTakesAmmoWithoutAFault) {
    LoadTrack();
    Game::helpers.noWeapons = true;
    const Duel duel;
    const Car car = duel.user;
    const Ref<PickUpScript> token = PickUps::Create("Ammo", car->Object()->TransformPoint({1.5f, 1, 10}));
    Place(car, kSpot, kPace);
    RunSeconds(0.5f);
    EXPECT_TRUE(token->data.pickedUp);
}

TEST(PickUps, ASimpleAmmoTokenReloadsAnArmedCar) {
    LoadTrack();
    Game::helpers.noWeapons = false;
    const Duel duel;
    const Car car = duel.user;
    car->weapons->Build("MineLayer", false, {"Rear"});
    VehicleWeaponsAmmo& ammo = car->weapons->ammo;
    // The exchange empties the ammo and gives the old amount, which must be above zero: otherwise
    // a reload to nothing would pass the check at the end.
    ASSERT_GT(std::exchange(ammo.secondaryAmmo, 0), 0);

    // This token only lends its record, which is copied and altered for the simple token laid at
    // the car. It stands 50 metres ahead, out of the way of a car at rest.
    PickUpData record = PickUps::Create("Ammo", car->Object()->TransformPoint({0, 0, 50}))->data;
    record.position = car->Object()->Position();
    record.SFX = "PickUpItem";
    const Ref<SceneObject> token = Loader::LoadTemplate("PickUps/Ammo_Prefab");
    token->AddComponent<PickUpSimpleScript>()->Initialize(record, {});
    RunFrames(3);
    EXPECT_EQ(ammo.secondaryAmmo, ammo.sourceSecondaryAmmo);
    EXPECT_EQ(token->ChildCount(), 1) << "it has no shadow";
}

TEST(PickUps, OnlyARacingCarWithTheRightDriverCollects) {
    const struct {
        VehicleControllers driver;
        PickUpBy by;
        RaceStates state;
        bool collects;
    } cases[] = {
        {VehicleControllers::AI, PickUpBy::User, RaceStates::Racing, false},
        {VehicleControllers::AI, PickUpBy::AI, RaceStates::Racing, true},  // and has no results to credit
        {VehicleControllers::UserDefault, PickUpBy::AI, RaceStates::Racing, false},
        {VehicleControllers::UserDefault, PickUpBy::All, RaceStates::Finished, false},
    };
    for (const auto& [driver, by, state, collects] : cases) {
        // The Duel is a temporary that ends with this statement, and its listener with it; the car
        // lives on in the scene.
        const Car car = Duel(driver).rival;
        car->race->raceState = state;
        const Ref<PickUpScript> token = PickUps::Create("Cash", car->Object()->Position());
        token->data.pickUpBy = by;
        RunFrames(3);
        EXPECT_EQ(token->data.pickedUp, collects) << ToString(driver) << " " << ToString(by);
    }
}

TEST(PickUps, MarkersNameWhatIsPlaced) {
    // The callback adds its markers in time for the loading of the track to turn them into tokens.
    LoadTrack("ProvingGround", [] {
        const Ref<SceneObject> dummies = SceneObject::FindInScene("ProvingGroundDummies_Prefab");
        for (const char* name : {"PickupItem1", "PickupStar1"}) SceneObject::Create(name, dummies);
    });
    const Ref<SceneObject> group = SceneObject::Create("PickUps");
    for (const char* name : {"PickUpAmmo12_Dummy", "PickUpHiddenPackage1_Dummy", "PickUpHiddenPackage4_Dummy", "A_B"}) {
        SceneObject::Create(name, group);
    }
    PickUps::ProcessChildren(group);
    std::vector<std::string> placed;
    for (const Ref<PickUpScript>& token : PickUps::AllPickUps()) placed.push_back(token->data.name);
    // Numbers, the Dummy ending and differences in case drop out of a marker's name. The two
    // hidden-package markers give one token, and a name that fits no pick-up gives none.
    EXPECT_EQ(placed, (std::vector<std::string>{"PickUpItem", "PickUpStar", "Ammo", "HiddenPackage"}));
}

}  // namespace
}  // namespace palisk::test
