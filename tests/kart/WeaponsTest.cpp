/*
 * Runs the kart weapons, specials and ground turrets in a simulated race, frame by frame, and
 * checks the harm, firing rhythm, ammunition and clean-up that come of it. Most tests build a
 * Convoy, which loads the track and starts the race, mount a weapon by name, then drive with the
 * triggers held or released and read the harm off the target. Drive is the step that places the
 * cars, so it has to run before a car's pose is used to place anything. Cars, turrets, projectiles
 * and cameras are reached through managers shared by the whole scene, which is why a test mostly
 * takes a new Convoy for each case.
 */
#include "camera_audio/cameras/Cameras.h"
#include "combat/damage/Damage.h"
#include "combat/projectiles/Projectiles.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "kart/projectiles/HomingMissileScript.h"
#include "kart/specials/DrillExtraScript.h"
#include "kart/specials/MissileSpecials.h"
#include "kart/turrets/TurretScript.h"
#include "kart/turrets/Turrets.h"
#include "kart/weapons/DravoWeapons.h"
#include "vehicles/RaceFixture.h"
#include "vehicles/data/VehiclesData.h"
#include "vehicles/effects/Dummies.h"

namespace palisk::test {
namespace {

constexpr float kRaceSpeed = 45;  // metres per second
constexpr float kHealth = 5000;   // so that nothing but the rail gun's pair of beams kills

/// Two armed cars in line on the proving ground's first straight, carried along it at a steady speed.
class Convoy {
public:
    Ref<CarScript> shooter, target;
    float gap = 20;  // metres from the shooter to the target; negative behind it
    // Read anew on each frame, like the gap, so a test may change either between drives. Zero
    // keeps the cars standing and a negative speed backs them along the path.
    float speed = kRaceSpeed;

    /// The shooter is an A7 unless another record is given.
    explicit Convoy(bool computer = true, std::shared_ptr<VehicleData> car = nullptr) {
        // Skipped when a test has booted the managers itself because it needs the records before
        // it has a convoy.
        if (!Game::script) BootManagers("kart");
        LoadTrack();
        shooter = car ? AddCar(VehicleControllers::Empty, std::move(car)) : AddCar(VehicleControllers::Empty);
        target = AddCar(VehicleControllers::Empty);
        shooter->data->isAI = computer;
        target->allowDamage = false;  // from collisions
        // Maximum and current health are raised together, so Harm starts at zero.
        target->data->health = target->data->maxHealth = kHealth;
        StartRace();
        Vehicles::EnableWeapons(true);
    }

    VehicleWeapons& Weapons() const { return *shooter->weapons; }
    // Counts from the start of the convoy, not from the last shot. A test that fires several
    // weapons on one convoy has to subtract an earlier reading.
    float Harm() const { return kHealth - target->data->health; }

    // The record's group decides where the weapon goes. A primary is built on both sides, so its
    // harm is that of a pair, while the returned reference is just the first weapon of the group.
    Ref<VehicleWeaponScript> Mount(const std::string& name) {
        const WeaponGroup type = DravoWeapons::GetData(name).type;
        if (type == WeaponGroup::Primary) Weapons().Build(name, false, {"Left", "Right"});
        if (type == WeaponGroup::Secondary) Weapons().Build(name, false, {VehicleWeapons::SecondaryLocation(name)});
        if (type == WeaponGroup::Special) Weapons().Build(name, false, {"Special"});
        // Twelve frames pass with the triggers released, so the weapon has been stepped before the
        // caller fires it. At racing speed this already carries the convoy 9 m, and the gap must
        // be set beforehand if it matters here.
        Drive(0.2f, false);
        return Weapons().BuiltOfType(type).at(0);
    }

    void Drive(float seconds, bool firing) {
        // Rounded because a quotient such as 0.1 s over a sixtieth may fall just below 6 and lose
        // a frame. 0.05 s gives 3 frames, and Time::kFrame gives exactly one.
        for (int frame = 0; frame < RoundToInt(seconds / Time::kFrame); ++frame) {
            progress += speed * Time::kFrame;
            for (const auto& [car, ahead] : {std::pair(shooter, 0.0f), std::pair(target, gap)}) {
                PutOnPath(*car, progress + ahead);
                // Set after the car is placed, since it follows the new forward direction. The
                // placing undoes any push from the frame before, and the velocity gives physics
                // the matching motion. When backing up, the car still faces ahead.
                car->rigidBody->SetVelocity(car->Object()->Forward() * speed);
            }
            VehicleControllerScript& driver = *shooter->controller;
            // All three groups get the same press, so a test need not know which one its weapon is
            // in, but everything mounted fires together. The controller is fetched on each frame,
            // so the press reaches the one the kart has by then.
            driver.primaryFire = driver.secondaryFire = driver.specialFire = firing;
            // The step comes last, so that it acts on the poses and triggers just set.
            RunFrames(1);
        }
    }

private:
    // Distance along the path in metres. A mount, a press of 1.2 s and a wait of 1.5 s take 2.9 s,
    // or 130.5 m at racing speed, which ends at 70.5.
    float progress = -60;
};

// Counts over the whole scene at this moment, whoever owns the component, so the result depends on
// how many frames have run since a shot.
template <class T>
int Live() {
    return int(SceneObject::FindComponentsInScene<T>().size());
}

TEST(KartWeapons, EveryWeaponSpecialAndTurretHurtsAKartAtRacingSpeed) {
    struct Case {
        const char* weapon;
        float gap;
        float least;  // health taken by a press of 1.2 s and what follows it
        // Seconds without firing, for shots still in flight or lying on the road. A target 110 m
        // behind needs 110 / 45, about 2.4 s, to reach the spot where the press began, so that
        // case waits 3 s.
        float wait = 1.5f;
    };
    // clang-format off
    const Case cases[] = {
        {"MachineGun", 20, 25}, {"HeavyMachineGun", 20, 40}, {"FlameThrower", 14, 50}, {"ShotGun", 12, 40},
        {"MiniGun", 20, 25}, {"Laser", 20, 100}, {"RailGun", 20, 2500}, {"EnergyGun", 20, 20},
        {"RocketLauncher", 20, 30}, {"MissileLauncher", 20, 30}, {"CargoRockets", 20, 40}, {"GrenadeLauncher", 20, 30},
        {"StrikerLauncher", 28, 30}, {"HomingMissiles", 20, 25}, {"FuelAirRPGs", 20, 40}, {"MineLayer", -25, 40},
        {"CaltropDeployer", -110, 10, 3}, {"LaserDeployer", -90, 20, 3}, {"MiniGunDeployer", -70, 5}, {"RocketsDeployer", -70, 5},
        {"MobileRedeemer", 40, 25, 8}, {"DFA", 40, 25}, {"RoofTurretFlak", 20, 20}, {"RoofTurretMachineGun", -20, 15},
        {"RoofTurretRockets", 20, 20}, {"RoofTurretStickyMines", 20, 15, 3}, {"MainGun", 20, 20}, {"AutoGuns", -20, 15},
        {"RearStriker", -20, 10}, {"Flamer", -12, 10},
    };
    // clang-format on
    const Tracked listener;
    // An asset that can't be found fails the test even when the weapon still does enough harm. The
    // listener is declared outside the loop, so it covers all the cases.
    Log::OnMissing.Add(&listener, [](std::string_view, std::string_view name) { ADD_FAILURE() << "missing " << name; });
    for (const Case& test : cases) {
        Convoy convoy;
        convoy.gap = test.gap;
        convoy.Mount(test.weapon);
        convoy.Drive(1.2f, true);
        convoy.Drive(test.wait, false);
        EXPECT_GE(convoy.Harm(), test.least) << test.weapon;
        // The weapon's own blast or rounds must not reach the kart that fired them.
        EXPECT_EQ(convoy.shooter->data->health, convoy.shooter->data->maxHealth) << test.weapon;
    }
}

/// Every model of the title, the computer's trucks too, by the first record that drives it.
TEST(KartWeapons, EveryCarsMountsPutItsShotsOnTheCarInLine) {
    BootManagers("kart");
    const auto records = Resources::Load<VehiclesData>(Vehicles::resourceFileName);
    const std::pair<const char*, float> shots[] = {{"MachineGun", 20}, {"RocketLauncher", 20}, {"MineLayer", -25}};
    for (const VehicleSettings& model : records->settings) {
        const auto driver = std::ranges::find(records->data, model.name, &VehicleData::modelName);
        ASSERT_NE(driver, records->data.end()) << "no record drives " << model.name;
        // A copy, so that disarming this car leaves the loaded record as it was.
        auto car = std::make_shared<VehicleData>(*driver);
        car->weapons = "Unarmed";  // a computer's own guns would add their shots to the mounts'
        Convoy convoy(true, car);
        ASSERT_EQ(convoy.shooter->data->modelName, model.name) << "the car was swapped for another";
        for (const auto& [weapon, gap] : shots) {
            // The three weapons share one target, so each is judged by the harm added since this
            // reading.
            const float before = convoy.Harm();
            convoy.gap = gap;
            convoy.Mount(weapon);
            // No wait follows, so the harm has to come within these 42 frames. A mine left behind
            // at the start is reached after 25 / 45, about 0.56 s.
            convoy.Drive(0.7f, true);
            // Both groups are cleared before the next mount, as Drive presses every trigger and an
            // earlier weapon would add its shots.
            convoy.Weapons().DestroyPrimaryWeapons();
            convoy.Weapons().DestroySecondaryWeapons();
            EXPECT_GE(convoy.Harm() - before, 12) << model.name << ' ' << weapon;
        }
        EXPECT_EQ(convoy.shooter->data->health, convoy.shooter->data->maxHealth) << model.name;
    }
}

TEST(KartWeapons, SecondariesRunDryAndReload) {
    const std::pair<const char*, int> magazines[] = {{"RocketLauncher", 10},
                                                     {"GrenadeLauncher", 20},
                                                     {"StrikerLauncher", 30},
                                                     {"FuelAirRPGs", 6},
                                                     {"MineLayer", 15}};
    for (const auto& [name, shots] : magazines) {
        Convoy convoy;
        // One extra slot, which makes two magazines in all: 20 shots for the RocketLauncher. It is
        // set before the mount and the reload so that both find it.
        convoy.shooter->upgrades->secondary = {1};
        const auto weapon = convoy.Mount(name);
        convoy.shooter->Reload();
        VehicleWeaponsAmmo& ammo = convoy.Weapons().ammo;
        EXPECT_EQ(ammo.secondaryAmmoSlots, 1) << name;

        // A successful CanFire also spends the cost, which is what ends this loop. The ammunition
        // is drained without a single projectile being launched.
        int fired = 0;
        while (ammo.CanFire(WeaponGroup::Secondary, weapon->data.ammoCost)) ++fired;
        EXPECT_EQ(fired, shots * 2) << name;
        convoy.Drive(0.1f, true);
        EXPECT_EQ(Live<ProjectileScript>(), 0) << name;
        convoy.shooter->Reload();
        // Three frames are shorter than the pause of any of these launchers, so a held trigger
        // gives exactly one projectile.
        convoy.Drive(0.05f, true);
        EXPECT_EQ(Live<ProjectileScript>(), 1) << name;
        // The share is of one magazine, not of the whole supply: a RocketLauncher reads 0.9 after
        // one shot, not 0.95.
        EXPECT_FLOAT_EQ(ammo.secondaryAmmoAsPercentage, 1 - 1.0f / shots) << name;
    }
}

TEST(KartWeapons, AShortPressOnlyFiresTheLaser) {
    for (const std::string name : {"MiniGun", "RailGun", "EnergyGun", "Laser"}) {
        Convoy convoy;
        convoy.Mount(name);
        convoy.Drive(0.3f, true);
        // The second after the release gives a late shot time to show up as harm.
        convoy.Drive(1, false);
        // Two beams of 0.3 s that start at 0.3 of their strength.
        EXPECT_NEAR(convoy.Harm(), name == "Laser" ? 11.4f : 0, 1) << name;
    }
}

TEST(KartWeapons, PlayersGetTheirChoiceAndRivalsTheirSet) {
    BootManagers("kart");
    LoadTrack();
    using Names = VehicleWeapons::Names;
    const auto user = std::make_shared<zAirConsoleUser>(-1);
    user->data = std::make_shared<zAirConsoleUserProgressData>();
    user->data->primaryWeapon = "Laser";
    user->data->secondaryWeapon = "MiniGunDeployer";
    VehicleWeapons& weapons = *AddCar(VehicleControllers::Empty, "A7", user)->weapons;
    weapons.StoreWeaponsToLists();
    // A single primary name fills both sides. The chosen secondary isn't kept: MineLayer takes its
    // place and goes to the rear, leaving the front with None.
    EXPECT_EQ(std::tie(weapons.left, weapons.right, weapons.front, weapons.rear),
              std::tuple(Names{"Laser"}, Names{"Laser"}, Names{"None"}, Names{"MineLayer"}));
    EXPECT_EQ(CountLogged("FALLBACK - original: MiniGunDeployer was replaced by: MineLayer"), 1);

    weapons.Build("ShotGun", {"left"});
    weapons.DestroySecondaryWeapons();
    // A frame runs between the destroying and the counting, so the count is of what remains. Only
    // the left side was rebuilt, which leaves the ShotGun, the Laser on the right and one range
    // for each.
    RunFrames(1);
    EXPECT_EQ(weapons.weaponsParent->ChildCount(), 2);
    EXPECT_EQ(weapons.ranges.primary, (std::vector<float>{25, 60}));
    EXPECT_EQ(weapons.availability.defensive, 0);
    EXPECT_EQ(DravoWeapons::GetUnlockedWeapons(1), (Names{"MachineGun", "RocketLauncher"}));

    for (int n = 1; n <= 21; ++n) {
        // Clears the cars of the previous round, so each rival is built without the others.
        Vehicles::Reset();
        const VehicleWeapons& set = *AddCar(VehicleControllers::AI, fmt::format("Rival{}", n))->weapons;
        EXPECT_EQ(set.AllBuilt().size(), 3 + set.special.size()) << set.name;
    }
    EXPECT_EQ(CountLogged("No hit"), 0);
}

/// The frames on which a weapon's pause, read by `pause`, began again (once for each shot) while `step` runs a frame.
template <class Step, class Pause>
std::vector<int> ShotFrames(int frames, Step step, Pause pause) {
    std::vector<int> shots;
    for (int frame = 0; frame < frames; ++frame) {
        // Only a rise counts as a shot; a pause that runs down or stays level does not. Any value
        // that jumps up on firing will do, such as negated ammunition going from -100 to -99.
        const float before = pause();
        step();
        if (pause() > before) shots.push_back(frame);
    }
    return shots;
}

/// Every gap between shots, in frames; empty for fewer than two shots.
std::vector<int> Gaps(const std::vector<int>& shots) {
    std::vector<int> gaps;
    // Starting at 1 keeps an empty list from reaching into it. Shots on frames 3, 9 and 15 give 6
    // and 6.
    for (std::size_t i = 1; i < shots.size(); ++i) gaps.push_back(shots[i] - shots[i - 1]);
    return gaps;
}

TEST(KartWeapons, TheStandaloneWeaponNeverRunsDryAndFiresEveryTenthOfASecond) {
    Convoy convoy;
    const auto gun =
        Dummies::Attach("Weapons/MachineGun_Prefab", convoy.shooter->Object())->AddComponent<WeaponScript>();
    gun->Object()->SetLocalPose({0, 0.6f, 0}, Euler(-1.8f, 0, 0));  // level
    gun->Initialize(convoy.shooter, "MachineGun");
    gun->Fire(false);
    const auto held = [&] {
        // The convoy's own triggers stay released, so the standalone gun is the only one firing.
        convoy.Drive(Time::kFrame, false);
        gun->Fire(true);
    };
    const std::vector<int> shots = ShotFrames(120, held, [&] { return gun->data.rof; });
    // 120 frames at one shot every 6 frames make 20 shots and 19 gaps.
    EXPECT_EQ(shots.size(), 20u) << "held for 2 s";
    EXPECT_EQ(Gaps(shots), std::vector<int>(19, 6));
    // Lets the last rounds arrive. The harm is compared exactly, so one round too many or one that
    // misses would show.
    convoy.Drive(0.5f, false);
    EXPECT_EQ(convoy.Harm(), 2 * 20) << "a round of 2 each";
}

TEST(KartWeapons, MountedWeaponsRoofTurretsAndGroundTurretsFireOnTheFrameThatTheirPauseGives) {
    const struct {
        const char* weapon;
        float gap;
        // Must leave room for at least two shots. With a pause of 72 frames, 200 frames could hold
        // shots on frames 0, 72 and 144.
        int frames;
        int pause;  // frames: the record's ticks are thirtieths of a second
    } mounted[] = {{"RoofTurretFlak", 20, 120, 10},
                   {"RearStriker", -20, 100, 16},
                   {"RocketLauncher", 20, 150, 60},
                   {"RoofTurretStickyMines", 20, 150, 48},
                   {"MainGun", 20, 200, 72}};
    for (const auto& [weapon, gap, frames, pause] : mounted) {
        Convoy convoy;
        convoy.gap = gap;
        const auto mount = convoy.Mount(weapon);
        const auto shots = ShotFrames(
            frames, [&] { convoy.Drive(Time::kFrame, true); }, [&] { return mount->data.rof; });
        // Without this check, one shot or none would give two empty lists below, which compare as
        // equal.
        EXPECT_GE(shots.size(), 2u) << weapon;
        // A failed EXPECT doesn't stop the test, so the count may be zero here. The maximum keeps
        // the unsigned subtraction from wrapping round to a huge vector.
        EXPECT_EQ(Gaps(shots), std::vector<int>(std::max<std::size_t>(shots.size(), 1) - 1, pause)) << weapon;
    }

    Convoy convoy;
    convoy.gap = 30;
    convoy.Drive(0.1f, false);
    const auto turret = Turrets::AddTurret("RocketsTurret", convoy.target->Object()->TransformPoint({-6, 0, 0}), kUp,
                                           {}, {}, convoy.shooter->Object());
    ASSERT_TRUE(turret);
    turret->data.rof = turret->data.sourceRof = 0.1f;
    // More than 90 frames can use up at one shot every 6 frames, so the turret can't run dry while
    // it is timed.
    turret->data.ammo = 100;
    // Here a shot is seen by the ammunition it spends, negated so that spending makes the value
    // rise.
    const auto shots = ShotFrames(
        90, [&] { convoy.Drive(Time::kFrame, false); }, [&] { return -turret->data.ammo; });
    EXPECT_GE(shots.size(), 5u);
    EXPECT_EQ(Gaps(shots), std::vector<int>(std::max<std::size_t>(shots.size(), 1) - 1, 6)) << "a pause of 0.1 s";
}

TEST(KartSpecials, RunCoolDownAndAreReadiedByAReload) {
    Convoy convoy;
    const auto trail = convoy.Mount("FireTrail").As<SpecialWeaponScript>();
    const VehicleWeaponsAmmo& ammo = convoy.Weapons().ammo;
    convoy.Drive(1.25f, true);
    EXPECT_TRUE(convoy.shooter->nitro);
    // Half of the running time has gone after 1.25 s, so the trail lasts about 2.5 s. The further
    // 2 s pass its end with the trigger still held, which must not start it again.
    EXPECT_NEAR(ammo.specialStateAsPercentage, 0.5f, 0.02f);
    const auto flames = SceneObject::FindInScene("A7FireTrail")->GetComponentInChildren<MeshRenderer>();
    EXPECT_GT(Length(flames->WorldBounds().Size()), 20);

    convoy.Drive(2, true);
    EXPECT_FALSE(trail->active || ammo.specialAvailable || convoy.shooter->nitro);
    convoy.shooter->Reload();
    convoy.Drive(0.1f, true);
    EXPECT_TRUE(trail->active);
    // Switching weapons off during a run has to end the special and leave it cooling down.
    Vehicles::EnableWeapons(false);
    EXPECT_TRUE(trail->coolDownActive);
}

TEST(KartSpecials, ASalvoIsFiveBarrelsThatGoOffOnAKart) {
    Convoy convoy;
    // In 2 s the target covers 90 m of these 100, so it hasn't yet reached the place where the
    // launching began and all five barrels are still there to count.
    convoy.gap = -100;
    convoy.Mount("BarrelLauncher");
    convoy.Drive(2, true);
    ASSERT_EQ(Live<ProjectileScript>(), 5);
    // Puts one barrel 5 m ahead of the target, which then covers 13.5 m in 0.3 s and runs into it.
    // The ASSERT above makes sure that the list has a first entry.
    Projectiles::Ensure().AllProjectiles[0]->Object()->SetPosition(
        convoy.target->Object()->TransformPoint({0, 0.8f, 5}));
    convoy.Drive(0.3f, false);
    EXPECT_GE(convoy.Harm(), 25);
}

TEST(KartSpecials, TheAutoGunsStillWorkInTheFrameTheirTimeRunsOut) {
    Convoy convoy;
    convoy.gap = -20;
    const auto guns = convoy.Mount("AutoGuns").As<SpecialWeaponScript>();
    const Ref<SceneObject> gun = convoy.shooter->Object()->FindDeep("PanzerTruckLeftGun");
    ASSERT_TRUE(gun);
    // Taken before the first shot, while the gun has not yet turned to a target.
    const Quat rest = gun->LocalRotation();
    convoy.Drive(Time::kFrame, true);
    ASSERT_TRUE(guns->active);
    // Goes one frame at a time, so the rotation checked below is that of the very frame on which
    // the special ended. The limit of 1800 frames, or 30 s, keeps a special that doesn't end from
    // hanging the test.
    for (int frame = 0; guns->active; ++frame) {
        ASSERT_LT(frame, 60 * 30);
        convoy.Drive(Time::kFrame, false);
    }
    // The end snaps every gun back to rest, and the same frame's step then turns it to the target again.
    EXPECT_GT(Angle(gun->LocalRotation(), rest), 1);
    EXPECT_GT(convoy.Harm(), 0);
}

TEST(KartSpecials, APlayerRidesAMissileAndGetsKartAndViewBack) {
    for (const std::string name : {"Redeemer", "MobileRedeemer", "DFA"}) {
        Convoy convoy(false);
        // The speed and gap are set before the mount, whose short drive puts the cars in place.
        // After that the test runs frames directly, so Drive no longer moves the cars or touches
        // the triggers.
        convoy.speed = 0;
        convoy.gap = 60;
        const Ref<CameraScript> camera = Cameras::Create();
        convoy.shooter->AddCamera(camera);
        const auto special = convoy.Mount(name).As<SpecialWeaponScript>();
        special->Fire(true);
        // The kart is handed to the computer while its player steers the missile, and must be back
        // with the player once the missile is gone.
        EXPECT_EQ(convoy.shooter->controller->type, VehicleControllers::AI) << name;
        ASSERT_TRUE(RunUntil([] { return Live<SteeredMissileScript>() == 1; }, 7)) << name;
        EXPECT_TRUE(Cameras::CurrentCameraData()->name.ends_with("Missile")) << name;

        const auto input = SceneObject::FindComponentInScene<MissileUserController>();
        // The right direction is kept from before the turn, because the missile's own changes as
        // it steers. The dot product then gives the metres moved to that side.
        const Vec3 start = input->Object()->Position(), right = input->Object()->Right();
        input->horAxis = 1;
        input->horAxisAsBool = true;
        RunSeconds(0.25f);
        EXPECT_GT(Dot(input->Object()->Position() - start, right), 2) << name;

        input->horAxisAsBool = false;
        if (name == "Redeemer") input->Object()->LookAt(convoy.target->data->boundsCenter);
        EXPECT_TRUE(RunUntil([] { return Live<SteeredMissileScript>() == 0; }, 9)) << name;
        // Only the Redeemer was aimed at the target, so harm is demanded of it alone. The other
        // two just have to end in time.
        EXPECT_TRUE(name != "Redeemer" || convoy.Harm() >= 25) << convoy.Harm();
        EXPECT_TRUE(special->coolDownActive) << name;
        EXPECT_EQ(convoy.shooter->controller->type, VehicleControllers::UserDefault) << name;
        EXPECT_EQ(Cameras::CurrentCameraData()->name, "A7") << name;
        EXPECT_TRUE(Projectiles::Ensure().AllProjectiles.empty()) << name;
    }
}

TEST(KartSpecials, DoorsAndCurtainsOpenForARoofTurret) {
    struct Case {
        const char* model;
        const char* weapon;
        std::string leaf;
        // The x scale when open. Doors turn by 120 degrees and keep their width, while a curtain
        // stays unturned and shrinks to nothing.
        float turn, width;
    };
    for (const Case& test : {Case{"ArmoredTruck", "RoofTurretFlak", "ArmoredTruckDoor", 120, 1},
                             Case{"Undertaker", "RoofTurretStickyMines", "UndertakerRearDoor", 120, 1},
                             Case{"Camper", "RoofTurretRockets", "CamperCurtain", 0, 0}}) {
        Convoy convoy;
        convoy.gap = -20;
        // The model name and both leaves must be there before the mount, since the turret is
        // matched to them by these names.
        convoy.shooter->data->modelName = test.model;
        const auto left = SceneObject::Create(test.leaf + "Left", convoy.shooter->Object());
        SceneObject::Create(test.leaf + "Right", convoy.shooter->Object());
        convoy.Mount(test.weapon);
        convoy.Drive(1, true);
        EXPECT_NEAR(Angle(left->LocalRotation(), kNoRotation), test.turn, 0.1f) << test.model;
        EXPECT_EQ(left->LocalScale().x, test.width) << test.model;
        convoy.Drive(3, false);
        EXPECT_NEAR(Angle(left->LocalRotation(), kNoRotation), 0, 0.1f) << test.model;
        EXPECT_EQ(left->LocalScale().x, 1) << test.model;
        EXPECT_GT(convoy.Harm(), 0) << test.model;
    }
}

TEST(KartSpecials, TheDrillHurtsByItsKartsSpeedAndBackedInNeitherHurtsNorMends) {
    const struct {
        float speed;
        float harmedBefore;  // taken from the target's health first
    } cases[] = {{kRaceSpeed, 0}, {-kRaceSpeed, 1000}, {-kRaceSpeed, 0}};
    for (const auto& [speed, harmedBefore] : cases) {
        SCOPED_TRACE(testing::Message() << speed << " " << harmedBefore);
        Convoy convoy;
        convoy.speed = speed;
        // Harm measures from full health, so the amount taken here is part of every reading below.
        convoy.target->data->SetHealth(kHealth - harmedBefore);
        const auto drill = Dummies::Attach("Weapons/Drill_Prefab", convoy.shooter->Object());
        drill->SetLocalPosition({0, 0, 1.9f});
        drill->GetComponent<DrillExtraScript>()->Initialize(convoy.shooter);
        convoy.Drive(0.5f, false);
        EXPECT_EQ(convoy.shooter->data->health, convoy.shooter->data->maxHealth);
        convoy.gap = 4.6f;
        // Moving the target up to 4.6 m brings it into the drill's reach. Contact lasts three
        // frames, yet the harm expected is that of a single hit.
        convoy.Drive(0.05f, false);
        // At half the kart's top speed this gives 100. Backing up makes it negative, and the check
        // below then expects no change: the hurt target must not be mended, nor the whole one go
        // above full health.
        const float dealt = 200 * speed / convoy.shooter->settings->maxSpeed;
        EXPECT_NEAR(convoy.Harm(), harmedBefore + std::max(dealt, 0.0f), 5);
        EXPECT_LE(convoy.target->data->healthAsPercentage, 1);
    }
}

TEST(KartWeapons, AHomingMissileSparesTeamMatesOnlyInATeamRound) {
    Convoy convoy;
    convoy.Mount("HomingMissiles");
    convoy.Drive(0.1f, true);
    const auto missile = SceneObject::FindComponentInScene<HomingMissileScript>();
    EXPECT_EQ(missile->GetTargetVehicle().Get(), convoy.target.Get());
    // The round changes while the missile is in flight, so the missile has to judge teams on each
    // call rather than keep the target it had at launch.
    Challenges::challengeData->subType = Challenges::SubTypes::Team;
    EXPECT_FALSE(missile->GetTargetVehicle());
    missile->ownerVehicle = nullptr;  // fired by no kart, so it has no team
    EXPECT_TRUE(missile->GetTargetVehicle());
}

TEST(GroundTurrets, GoWhenShotRunOverOrTheSceneEnds) {
    Convoy convoy;
    convoy.gap = 40;
    convoy.Drive(0.1f, false);
    // Offsets are in the target's own frame and are resolved at the call, so turrets deployed at
    // different moments stand at different places on the track.
    const auto deploy = [&](const char* type, Vec3 local) {
        const Vec3 place = convoy.target->Object()->TransformPoint(local);
        return Turrets::AddTurret(type, place, kUp, {}, {}, convoy.shooter->Object());
    };
    EXPECT_FALSE(deploy("Trebuchet", kZero));
    // The first stands beside the road and is shot. The second is 12 m ahead, and the target
    // covers 22.5 m in the next 0.5 s, so it is run over; the shooter is still too far back to
    // reach it.
    const auto shot = deploy("LaserTurret", {6, 0, 0}), struck = deploy("MiniGunTurret", {0, 0, 12});
    const auto spared = deploy("RocketsTurret", {-6, 0, 0});
    Damage::Object({}, shot->Object(), 100, DamageKind::Unknown);
    convoy.Drive(0.5f, false);
    EXPECT_FALSE(shot);
    EXPECT_TRUE(struck->taggedForDestruction);
    const Ref<SceneObject> mounted = SceneObject::Create("MountedGun");  // no car, and not on the cars' layer
    mounted->SetLayer(DravoWeapons::kLayer);
    // A contact with something that is no car, arriving after the turret is already marked, must
    // not take the mark away.
    static_cast<IContactListener&>(*struck).OnContactBegin({.object = mounted});
    EXPECT_TRUE(struck->taggedForDestruction);
    convoy.Drive(1, false);
    EXPECT_EQ(Turrets::Ensure().allTurrets, std::vector{spared});

    // Building a new convoy loads the track again, and the spared turret must leave the list with
    // the old scene. The lambda holds convoy by reference, so it now deploys beside the new
    // target.
    convoy = Convoy();
    const auto fresh = deploy("LaserTurret", {6, 0, 0});
    EXPECT_EQ(Turrets::Ensure().allTurrets, std::vector{fresh});
}

}  // namespace
}  // namespace palisk::test
