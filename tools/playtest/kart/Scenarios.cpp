#include <fstream>
#include <ranges>

#include "camera_audio/cameras/CameraScript.h"
#include "controller/players/zAirConsole.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "framework/flow/GameMode.h"
#include "framework/interface/Interface.h"
#include "framework/text/TextUtils.h"
#include "kart/garage/CupsPanelScript.h"
#include "kart/pickups/PickUpScript.h"
#include "kart/pickups/PickUps.h"
#include "kart/round/DravoChallengeBattleData.h"
#include "kart/weapons/DravoWeapons.h"
#include "playtest/Playtest.h"
#include "playtest/Scenario.h"
#include "playtest/kart/ScriptedDriver.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"
#include "vehicles/data/VehicleSettings.h"
#include "vehicles/track/TrackOutro.h"
#include "vehicles/track/Tracks.h"

namespace palisk {

namespace {

constexpr float kLongestRace = 8 * 60;      // seconds
constexpr float kWinnersRound = 7 + 3 * 3;  // seconds for the podium to show each of the top four once
constexpr float kMostHidden = 0.35f;        // of the shot's height that a pick-up before the winner may cover

UserPtr PlayerOf(const ScriptedPhone& phone) { return zAirConsole::instance->GetUser(phone.Device()); }

/// Gives the first `steering` phones a scripted driver for as long as it lives; the others touch nothing.
class Drivers : public Tracked {
public:
    Drivers(Playtest& test, std::size_t steering) {
        for (ScriptedPhone& phone : test.phones | std::views::take(steering)) {
            test.OnFrame.Add(this, [&phone, &driver = drivers.emplace_back(phone)] {
                const Vehicles::Handle kart = Vehicles::GetVehicleScript(PlayerOf(phone));
                const bool hasPad = phone.View() == "GameDrag" || phone.View() == "GameAlternative";
                kart&& hasPad ? driver.Drive(*kart) : driver.Rest();
            });
        }
    }

private:
    std::deque<ScriptedDriver> drivers;
};

/// Writes a line a frame about the master's car, to show whether it rides smoothly over the road's mesh.
class RideLog : public Tracked {
public:
    explicit RideLog(Playtest& test) {
        if (test.options.ride.empty()) return;
        file.open(test.options.ride);
        if (!file) throw std::runtime_error("cannot write " + test.options.ride.string());
        file << "# seconds lap metres_into_lap height_over_road_m speed nearest_car_m\n";
        const float start = Time::Now();
        test.OnFrame.Add(this, [this, &test, start] {
            const Vehicles::Handle car = Vehicles::GetVehicleScript(PlayerOf(test.Master()));
            if (!car) return;
            const Vec3 at = car->Object()->Position();
            // From above, so that a car sunk into the road shows as below it.
            const RayHit road = Physics::Raycast(Ray(at + kUp * 2.f, kDown), 30, Layers::Bit(VehicleLayers::kStreet));
            float nearest = kInfinity;  // a bump into a rival is no snag on the road
            for (const Vehicles::Handle& other : Vehicles::AllVehicles()) {
                if (other != car) nearest = std::min(nearest, Distance(at, other->Object()->Position()));
            }
            file << fmt::format("{:.4f} {} {:.2f} {:.4f} {:.3f} {:.1f}\n", Time::Now() - start, car->race->lap,
                                car->race->progress, road.collider ? road.distance - 2.f : NAN,
                                car->settings->currentSpeed, nearest);
        });
    }

private:
    std::ofstream file;
};

/// Keeps the largest share of the podium shot's height that a pick-up covers while it stands over the middle of the
/// winner on the screen and nearer the camera than half the way to the winner, where it looks twice its size or more.
/// One that the winner is driving through is part of the drive.
class PodiumWatch : public Tracked {
public:
    static constexpr float kTokenHeight = 1.3f;  // metres from the road to a token's middle
    static constexpr float kTokenRadius = 1.1f;  // metres

    float worst = 0;

    explicit PodiumWatch(Playtest& test) {
        test.OnFrame.Add(this, [this] { worst = std::max(worst, Cover()); });
    }

private:
    static float Cover() {
        const Ref<TrackOutro>& outro = Tracks::trackOutro;
        if (!outro || outro->state != TrackOutro::States::Winners || !outro->cameraScript) return 0;
        const CameraScript& camera = *outro->cameraScript;
        if (!camera.follow || !camera.follow->target) return 0;
        const Vec3 eye = camera.Object()->Position();
        const Vec3 toWinner = camera.follow->target->Position() - eye;
        float cover = 0;
        for (const Ref<PickUpScript>& token : PickUps::AllPickUps()) {
            if (!token || token->data.pickedUp) continue;
            const Vec3 toToken = token->Object()->Position() + kUp * kTokenHeight - eye;
            if (Length(toToken) > Length(toWinner) / 2) continue;
            const float tokenAngle = std::atan(kTokenRadius / Length(toToken));
            if (Angle(toToken, toWinner) * kDegToRad > tokenAngle) continue;
            cover = std::max(cover, 2 * tokenAngle / (camera.cameraComponent->fieldOfView * kDegToRad));
        }
        return cover;
    }
};

void PrintSummary(const DravoChallengeData& race) {
    std::string players;
    for (const auto& each : race.results.userResults) {
        if (each->isAI) continue;
        players += fmt::format("; {} {} in {:.1f} s, {} take-downs, {} wrecks, ${}", each->name,
                               TextUtils::AddOrdinal(each->position), each->time, each->takeDowns, each->deaths,
                               each->totalMoney);
    }
    fmt::print("{} on {}, bonus time {:.0f} s{}\n", race.name, race.scene, race.prestigeTime, players);
}

std::size_t SteeringPhones(const Playtest& test) { return test.options.idle ? 0 : test.phones.size(); }

/// Drives the race that is loading, until the master is asked to continue.
std::shared_ptr<DravoChallengeBattleData> RaceToTheResults(Playtest& test, std::size_t steering) {
    const auto current = Challenges::GetCurrentDataAs<DravoChallengeBattleData>;
    test.RunUntil("the start", [&] { return current() && current()->state == Challenges::States::Active; });
    const auto race = current();
    const Drivers drivers(test, steering);
    const RideLog log(test);
    test.RunUntil(
        "the finish", [&] { return race->state == Challenges::States::Finished; }, kLongestRace);
    PrintSummary(*race);
    test.RunUntil("the results", [&] { return test.Master().View().starts_with("Results"); });
    test.RunFor(2);
    return race;
}

std::string PlayRace(Playtest& test) {
    const std::string& name = test.options.subject;
    test.Boot("kart", [&](GameHelpersData& switches) {
        switches.quickStartType = GameModeTypes::Single;
        switches.quickStartSingleAsset = name;
    });
    if (GameMode::gameModeData->challengeData->name != name) throw std::runtime_error("no such race: " + name);
    test.SeatPhones([&](zAirConsoleUserProgressData& progress) { progress.UnlockChallenge(name); });
    RaceToTheResults(test, SteeringPhones(test));
    return "Finished";
}

/// One tap of the car set-up. Each seat spends its starting money on something else.
void ChooseNext(ScriptedPhone& phone, bool mayBuy) {
    constexpr const char* kOutfits[][3] = {{"A7", "HeavyMachineGun", "RocketLauncher"},
                                           {"Bullet350", "MachineGun", "RocketLauncher"},
                                           {"A7", "MachineGun", "GrenadeLauncher"},
                                           {"A7", "MachineGun", "RocketLauncher"}};
    const auto& [car, primary, secondary] = kOutfits[mayBuy ? phone.Number() : 3];
    if (phone.View() == "Cars") phone.Choose("submit", car);
    if (phone.View() == "PrimaryWeapons") phone.Choose("submit", primary);
    if (phone.View() == "SecondaryWeapons") phone.Choose("submit", secondary);
}

bool IsLoading() { return Interface::instance->currentPanel == "LoaderPanel"; }

void SetOutFor(Playtest& test, const std::string& cup, const std::function<void(ScriptedPhone&)>& chooseNext) {
    ScriptedPhone& master = test.Master();
    test.RunUntil("the menu", [&] { return master.View() == "Menu"; });
    test.TapUntil(
        "the cups", [&] { return master.View() == "Cups"; }, [&] { master.Choose("submit", "normal"); });
    test.RunFor(2);
    const auto cups = Interface::GetPanelScript<CupsPanelScript>();
    test.TapUntil(
        "the car set-up", [&] { return master.View() == "Cars"; },
        [&] { master.Tap(GameMode::cupOrder.at(cups->currentCupIndex - 1) == cup ? "submit" : "right"); });
    test.TapUntil("the drivers", IsLoading, [&] {
        for (ScriptedPhone& phone : test.phones) chooseNext(phone);
    });
}

std::string PlayCup(Playtest& test) {
    if (!ParseEnum<GameModeCups>(test.options.subject))
        throw std::runtime_error("no such cup: " + test.options.subject);
    test.Boot("kart");
    test.SeatPhones();
    SetOutFor(test, test.options.subject, [&](ScriptedPhone& phone) { ChooseNext(phone, !test.options.startingGear); });

    ScriptedPhone& master = test.Master();
    int money = PlayerOf(master)->data->money;
    for (bool over = false; !over;) {
        RaceToTheResults(test, SteeringPhones(test));
        money += Vehicles::GetVehicleScript(PlayerOf(master))->resultsData->totalMoney;
        over = GameMode::gameModeData->IsCupDone();
        master.Choose("submit", "continue");
    }
    test.RunUntil("the podium", [&] { return master.View() == "ResultsCup"; });
    const PodiumWatch podium(test);
    test.RunFor(kWinnersRound);
    if (podium.worst > kMostHidden) {
        test.Complain(
            fmt::format("a pick-up hid the winner's drive, over {:.0f} % of the shot's height", podium.worst * 100));
    }
    master.Tap("submit");
    test.RunUntil("the garage", [&] { return master.View() == "Menu"; });
    if (master.Latest("updateMoney") != TextUtils::FormatMoney(money)) test.Complain("the cup's money was not kept");
    return "Finished";
}

/// The fastest car that the player owns or can pay for out of `budget`, the sturdier of two as fast.
std::string BestCar(const zAirConsoleUserProgressData& progress, int budget) {
    const auto rating = [](const zAirConsoleUserProgressData::OperatorProgress& car) {
        const auto handling = Vehicles::GetData<VehicleSettings>(car.name);
        return std::pair(handling->maxSpeed, handling->baseHealth);
    };
    const zAirConsoleUserProgressData::OperatorProgress* best = nullptr;
    for (const auto& car : progress.operators) {
        const bool inReach = car.bought || (car.unlocked && car.cost <= budget);
        if (inReach && (!best || rating(car) > rating(*best))) best = &car;
    }
    return best->name;
}

/// The dearest of that kind that the player owns or can pay for out of `budget`.
template <class Kind>
std::string BestWeapon(const zAirConsoleUserProgressData& progress, int budget) {
    const zAirConsoleUserProgressData::WeaponProgress* best = nullptr;
    for (const auto& weapon : progress.weapons) {
        const bool inReach = weapon.bought || (weapon.unlocked && weapon.cost <= budget);
        if (inReach && ParseEnum<Kind>(weapon.name) && (!best || weapon.cost > best->cost)) best = &weapon;
    }
    return best->name;
}

/// One tap of the car set-up, spending what the player has earned: the car first, then half of what is left on the
/// gun and the rest on the launcher. One that may not buy keeps what it owns.
void ChooseOnEarnings(ScriptedPhone& phone, bool mayBuy) {
    using enum zAirConsoleUser::CustomizeState;
    const UserPtr player = PlayerOf(phone);
    const zAirConsoleUserProgressData& progress = *player->data;
    const int budget = mayBuy ? progress.money : 0;
    switch (player->customizeState) {
        case Operator: return phone.Choose("submit", BestCar(progress, budget));
        case Primary: return phone.Choose("submit", BestWeapon<DravoWeapons::PrimaryWeapons>(progress, budget / 2));
        case Secondary: return phone.Choose("submit", BestWeapon<DravoWeapons::SecondaryWeapons>(progress, budget));
        case Custom: return phone.Choose("submit", progress.storedItem);
        default: return;
    }
}

const DravoChallengeResultsData::UserResultsData& ResultOf(const DravoChallengeData& race, const ScriptedPhone& phone) {
    for (const auto& each : race.results.userResults) {
        if (each->deviceID == phone.Device()) return *each;
    }
    throw std::runtime_error(phone.nickname + " has no place in " + race.name);
}

/// Every cup in order from the title menu, with a phone that steers and buys with what it earns beside one that only
/// finds its way into play. Won when the steering player scores in at least half the races and finishes ahead of the
/// idle one in at least three of every four. Content is tuned to that for each cup over several seeds; a single run
/// has three races a cup, too few to judge one, so it is judged on all of them.
std::string PlayCups(Playtest& test) {
    test.Boot("kart");
    ScriptedPhone& steering = test.AddPhone("Ann");
    ScriptedPhone& idle = test.AddPhone("Bo");
    test.RunUntil("the phones' seats", [&] { return steering.IsSeated() && idle.IsSeated(); });

    fmt::print("{:<10} {:>4} {:>4} {:>8} {:>4}  {}\n", "cup", "seed", "race", "steering", "idle", "steering car");
    std::vector<std::string> totals;
    int allRaces = 0, allScored = 0, allAhead = 0;
    for (const std::string& cup : GameMode::cupOrder) {
        SetOutFor(test, cup, [&](ScriptedPhone& phone) { ChooseOnEarnings(phone, &phone == &steering); });
        int races = 0, scored = 0, ahead = 0;
        for (bool over = false; !over; ++races) {
            const auto race = RaceToTheResults(test, 1);
            const auto& result = ResultOf(*race, steering);
            const int place = result.position, idlePlace = ResultOf(*race, idle).position;
            const std::vector<int>& points = GameMode::gameModeData->cupData->rankingPoints;
            scored += place <= std::ssize(points) && points.at(place - 1) > 0;
            ahead += place < idlePlace;
            fmt::print("{:<10} {:>4} {:>4} {:>8} {:>4}  {}\n", cup, test.options.seed, races + 1,
                       TextUtils::AddOrdinal(place), TextUtils::AddOrdinal(idlePlace), result.modelName);
            over = GameMode::gameModeData->IsCupDone();
            steering.Choose("submit", "continue");
        }
        totals.push_back(fmt::format("{}: in the points in {} of {}, ahead of the idle player in {} of {}", cup, scored,
                                     races, ahead, races));
        allRaces += races;
        allScored += scored;
        allAhead += ahead;
        test.RunUntil("the podium", [&] { return steering.View() == "ResultsCup"; });
        test.RunFor(3);
        steering.Tap("submit");
    }
    for (const std::string& line : totals) fmt::print("{}\n", line);
    return 2 * allScored >= allRaces && 4 * allAhead >= 3 * allRaces ? "Victory" : "GameOver";
}

}  // namespace

REGISTER_SCENARIO("race", "NAME: one kart race, in the starting car", PlayRace);
REGISTER_SCENARIO("cup", "NAME: a kart cup, from the title menu and back", PlayCup);
REGISTER_SCENARIO("cups", ": every kart cup in order, a steering phone that buys on its earnings beside an idle one",
                  PlayCups);

}  // namespace palisk
