/*
 * Runs sniper missions from boot to results, either one by name or a campaign in order. Both
 * scenarios prepare the team in their own way and then meet in FightToTheResults, which waits for
 * a live mission, lets a Squad play the phones and returns whether it was won. When an unseen
 * limit is set, a SightWatch runs beside the squad and Judge turns its longest spell into a
 * complaint. The menu steps wait for a named view or panel before they go on, since a tap means
 * something else on another screen.
 */
#include "controller/players/zAirConsole.h"
#include "controller/title/Vantor.h"
#include "framework/flow/GameMode.h"
#include "framework/interface/Interface.h"
#include "playtest/Playtest.h"
#include "playtest/Scenario.h"
#include "playtest/sniper/ScriptedSniper.h"
#include "playtest/sniper/SightWatch.h"
#include "sniper/mission/PaliskChallengeBattleData.h"
#include "sniper/panels/MissionsPanelScript.h"
#include "sniper/posts/SniperScript.h"

namespace palisk {

namespace {

constexpr float kLongestMission = 15 * 60;  // seconds
constexpr int kTries = 3;                   // at each mission of a campaign

/// Gives every phone a scripted sniper for as long as it lives.
class Squad : public Tracked {
public:
    // An idle run returns before anything is hooked up, so it has neither snipers nor scope
    // pictures. The frame handler refers to the test, which therefore has to outlive the squad.
    explicit Squad(Playtest& test) {
        if (test.options.idle) return;
        const auto skill = test.options.clumsy ? ScriptedSniper::kClumsy : ScriptedSniper::kPractised;
        // Each phone has its own seed: with a seed of 2 the first three get 32, 33 and 34. The
        // factor keeps neighbouring seeds from sharing a number for up to sixteen phones.
        for (ScriptedPhone& phone : test.phones)
            snipers.emplace_back(phone, skill, test.options.seed * 16 + snipers.size());
        test.OnFrame.Add(this, [this, &test] {
            std::ranges::for_each(snipers, &ScriptedSniper::Play);
            PhotographScope(test);
        });
    }

private:
    /// A scope is seldom open for long enough to meet the regular pictures.
    void PhotographScope(Playtest& test) {
        constexpr int kFramesToOpen = 30;
        const bool open =
            std::ranges::any_of(Snipers::Ensure().allSnipers, [](const auto& post) { return post->isInSnipeMode; });
        // Counts unbroken frames with a scope open at one post or another. The test below is for
        // equality, so a scope held for 200 frames gives one picture, and one closed after 29
        // gives none.
        framesScoped = open ? framesScoped + 1 : 0;
        if (framesScoped == kFramesToOpen) test.Shoot("Scope");
    }

    std::deque<ScriptedSniper> snipers;
    int framesScoped = 0;
};

void PrintSummary(const PaliskChallengeBattleData& mission) {
    std::string players;
    for (const auto& each : mission.results.userResults) {
        // Seats that no real user holds are left out of the line.
        if (!each->airConsoleUser->isRealUser) continue;
        const zAirConsoleUserProgressData& gear = *each->airConsoleUser->data;
        players += fmt::format("; {} {} kills, {} head shots, ${}", each->name, each->kills, each->headShots,
                               each->totalMoney);
        if (gear.primaryWeapon != "None") players += fmt::format(" ({}, {})", gear.primaryWeapon, gear.secondaryWeapon);
    }
    fmt::print("{}: {} in wave {} of {} after {:.0f} s of fighting; target {:.0f}%, intel {}{}\n", mission.name,
               ToString(mission.progress.state), mission.waveData.count, mission.waves.size(), mission.progress.time,
               mission.TargetHealthPercentage() * 100, mission.progress.intel, players);
}

/// Out of every post's sight for longer than was allowed is a failure: there is nothing to shoot, and nothing to do.
void Judge(Playtest& test, SightWatch& watch, const std::string& mission) {
    // Spells that are still running count towards the longest only once they are ended, so this
    // has to come before the report and the comparison.
    watch.Finish();
    fmt::print("{}\n", watch.Report(mission));
    // The limit is dereferenced unchecked: the caller makes a watch, and so gets here, only when
    // the option is set.
    if (watch.Longest().seconds > *test.options.unseen)
        test.Complain(
            fmt::format("{}: an enemy out of every post's sight for {:.2f} s", mission, watch.Longest().seconds));
}

/// Plays the mission that is loading, until the master is asked what to do next. True when it was won.
bool FightToTheResults(Playtest& test) {
    const auto current = Challenges::GetCurrentDataAs<PaliskChallengeBattleData>;
    // Asking for an unfinished mission keeps a retry from taking up the finished attempt's data as
    // its own.
    test.RunUntil("the mission", [&] { return current() && !current()->IsFinished(); });
    // Held for the rest of the function, so the summary and the result come from the mission that
    // was fought, whatever becomes current later.
    const auto mission = current();
    const Squad squad(test);
    std::optional<SightWatch> watch;
    if (test.options.unseen) watch.emplace(test);
    try {
        test.RunUntil(
            "the mission's end", [&] { return mission->IsFinished(); }, kLongestMission);
    } catch (...) {
        if (watch) Judge(test, *watch, mission->name);  // a stall is often an enemy that nobody can see
        throw;
    }
    PrintSummary(*mission);
    if (watch) Judge(test, *watch, mission->name);

    // The phone shows a different view for each outcome, so waiting for the right one also checks
    // that the phone agrees with the mission data.
    const std::string view = mission->HasCompleted() ? "ResultsFinished" : "ResultsFailed";
    test.RunUntil(
        "the results", [&] { return test.Master().View() == view; }, 120);
    test.RunFor(2);
    return mission->HasCompleted();
}

/// About what a campaign has paid for by that mission.
void IssueGear(PaliskData& team, int missionIndex) {
    const PaliskGameData& shop = *Vantor::Ensure().gameData;
    const auto earned = [&](const std::vector<PaliskGameData::WeaponData>& byPrice) {
        // Integer division spreads the price list over the missions. With 5 weapons and 10
        // missions, index 0 gives weapon 0, index 5 gives weapon 2 and index 9 gives weapon 3, so
        // the last in the list is not handed out.
        return byPrice.at(missionIndex * (byPrice.size() - 1) / shop.missions.size()).name;
    };
    for (int i = 0; i < PaliskData::kLocationCount; ++i) {
        team.GetByIndex(i).SetPrimaryWeapon(earned(shop.primaryWeapons));
        team.GetByIndex(i).SetSecondaryWeapon(earned(shop.secondaryWeapons));
    }
}

std::string PlayMission(Playtest& test) {
    const std::string& name = test.options.subject;
    std::shared_ptr<PaliskData> team;
    test.Boot("sniper", [&](GameHelpersData& switches) {
        switches.quickStartType = GameModeTypes::Single;
        switches.quickStartSingleAsset = name;
        team = switches.team;
    });
    // Checked once the boot is over, when the challenge that was really loaded can be compared,
    // and before the name is used to look up gear and unlock the mission.
    if (GameMode::gameModeData->challengeData->name != name) throw std::runtime_error("no such mission: " + name);
    if (!test.options.startingGear) IssueGear(*team, Vantor::GetMissionIndex(name));
    test.SeatPhones([&](zAirConsoleUserProgressData& progress) { progress.UnlockChallenge(name); });
    return FightToTheResults(test) ? "Victory" : "GameOver";
}

/// The dearest of that kind that the player owns, or can have for half their money.
template <class Kind>
std::string BestWeapon(const zAirConsoleUserProgressData& progress, bool mayBuy) {
    const zAirConsoleUserProgressData::WeaponProgress* best = nullptr;
    for (const auto& weapon : progress.weapons) {
        // Half the money is the limit for each purchase, so that a primary and a secondary can
        // both be paid for: with 1000 in hand, an unlocked weapon at 500 is in reach and one at
        // 501 is not.
        const bool inReach = weapon.bought || (mayBuy && weapon.unlocked && weapon.cost <= progress.money / 2);
        // The name has to parse as the wanted kind, which keeps primaries and secondaries apart in
        // the one list. Of two at the same cost the earlier stays.
        if (inReach && ParseEnum<Kind>(weapon.name) && (!best || weapon.cost > best->cost)) best = &weapon;
    }
    return best->name;
}

/// One tap of the team set-up.
void ChooseNext(ScriptedPhone& phone, int seat, bool mayBuy) {
    using enum zAirConsoleUser::CustomizeState;
    const UserPtr player = zAirConsole::instance->GetUser(phone.Device());
    const zAirConsoleUserProgressData& progress = *player->data;
    // The state is read afresh at each tap, so a tap that did not register is simply made again.
    switch (player->customizeState) {
        // Positions are numbered from 1 and follow the seat, so no two phones ask for the same
        // one.
        case Position: return phone.Choose("submit", std::to_string(seat + 1));
        case Operator: return phone.Choose("submit", progress.operators.at(seat).name);
        case Primary: return phone.Choose("submit", BestWeapon<PaliskData::PrimaryWeapons>(progress, mayBuy));
        case Secondary: return phone.Choose("submit", BestWeapon<PaliskData::SecondaryWeapons>(progress, mayBuy));
        case Custom: return phone.Choose("submit", progress.storedItem);
        case Wait: return;
    }
}

void SetOutFor(Playtest& test, int missionIndex) {
    ScriptedPhone& master = test.Master();
    test.RunUntil("the carousel", [&] { return master.View() == "Missions"; });
    test.RunFor(2);
    const auto carousel = Interface::GetPanelScript<MissionsPanelScript>();
    test.TapUntil(
        "the set-up", [&] { return master.View() == "Positions"; },
        [&] { master.Tap(carousel->currentChildIndex == missionIndex ? "submit" : "right"); });
    test.TapUntil(
        "the team", [] { return Interface::instance->currentPanel == "LoaderPanel"; },
        [&] {
            int seat = 0;
            for (ScriptedPhone& phone : test.phones) ChooseNext(phone, seat++, !test.options.startingGear);
        });
}

void LeaveResults(Playtest& test, std::string_view choice) {
    test.TapUntil(
        "the loader", [] { return Interface::instance->currentPanel == "LoaderPanel"; },
        [&] { test.Master().Choose("submit", choice); });
}

std::string PlayCampaign(Playtest& test) {
    test.Boot("sniper");
    test.SeatPhones();
    test.RunUntil("the menu", [&] { return test.Master().View() == "Menu"; });
    test.RunFor(3);
    test.TapUntil(
        "the carousel", [&] { return test.Master().View() == "Missions"; },
        [&] { test.Master().Choose("submit", "normal"); });

    for (const PaliskGameData::MissionData& mission : Vantor::Ensure().gameData->missions) {
        SetOutFor(test, mission.index);
        // The fight comes before the count is tested, so three tries mean three fights and at most
        // two retries.
        for (int tries = 1; !FightToTheResults(test); ++tries) {
            if (tries == kTries) return "GameOver";
            LeaveResults(test, "retry");
        }
        LeaveResults(test, "continue");
        // Tested after the results have been left, so the last mission also ends at the loader. A
        // subject that matches no mission lets the loop run through them all.
        if (mission.mission == test.options.subject) break;
    }
    return "Victory";
}

}  // namespace

REGISTER_SCENARIO("mission", "NAME: one sniper mission, with the gear that a campaign has earned by then", PlayMission);
REGISTER_SCENARIO("campaign", "[LAST]: the sniper missions in order from the title menu, on earned money",
                  PlayCampaign);

}  // namespace palisk
