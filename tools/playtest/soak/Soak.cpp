// A long party. Spells of mischief alternate with calm ones, in which the game has to find its way back into play.
#include "controller/players/zAirConsole.h"
#include "engine/assets/Scenes.h"
#include "framework/flow/ChallengeData.h"
#include "framework/interface/Interface.h"
#include "playtest/Playtest.h"
#include "playtest/Scenario.h"
#include "playtest/kart/ScriptedDriver.h"
#include "playtest/sniper/ScriptedSniper.h"
#include "playtest/soak/Growth.h"
#include "playtest/soak/Guest.h"
#include "vehicles/Vehicles.h"

namespace palisk {
namespace {

constexpr float kUsualMinutes = 120;
constexpr float kLongestWayIntoPlay = 240;  // seconds
constexpr float kLongestRound = 20 * 60;    // seconds
constexpr float kLongestMischief = 40;      // seconds
// The chance of one act in a frame, for the whole party: at 60 frames a second, up to about 18
// acts a second.
constexpr float kMostActsPerFrame = 0.3f;

/// More than may play at once. Two bring savings, which open every mission, car and weapon.
constexpr struct {
    const char* name;
    bool rich;
} kGuests[] = {{"Ann", false}, {"Bo", true}, {"Cleo", false}, {"Dév <b>{0}", false}, {"WWWWWWWWWWWWWWWW", true},
               {"F", false}};

// std::function copies what it holds, so the sniper sits behind a shared_ptr and every copy of the
// pilot goes on with the same one.
Guest::Pilot SniperPilot(ScriptedPhone& phone, std::uint64_t seed) {
    return [sniper = std::make_shared<ScriptedSniper>(phone, ScriptedSniper::kPractised, seed)] { sniper->Play(); };
}

// Ignores the seed, but takes it so that both makers have one signature and Party can choose
// between them. The kart is looked up each frame, and the driver rests while there is none.
Guest::Pilot KartPilot(ScriptedPhone& phone, std::uint64_t) {
    return [&phone, driver = std::make_shared<ScriptedDriver>(phone)] {
        const Vehicles::Handle kart = Vehicles::GetVehicleScript(zAirConsole::instance->GetUser(phone.Device()));
        kart ? driver->Drive(*kart) : driver->Rest();
    };
}

// Guests act from test.OnFrame, not from PlaySpell. PlaySpell sets the conditions, namely
// actsPerFrame, who is idle and who is away, and then lets the test run.
class Party : public Tracked {
public:
    explicit Party(Playtest& of) : test(of), random(~of.options.seed) {
        const auto pilotOf = test.options.subject == "kart" ? KartPilot : SniperPilot;
        for (const auto& [name, rich] : kGuests) {
            ScriptedPhone& phone =
                rich ? test.AddPhone(name, &zAirConsoleUserProgressData::CheatUnlockAll) : test.AddPhone(name);
            // The pilot's seed is drawn before the guest's, from the party's own stream; changing
            // the order or number of draws changes the whole run for a given seed.
            const Guest::Pilot pilot = pilotOf(phone, random.Bits());
            guests.emplace_back(phone, pilot, random.Bits());
        }
        test.OnFrame.Add(this, &Party::PlayFrame);
        Scenes::OnLoaded.Add(this, [this](const std::string& scene) {
            ++loads[scene];
            if (scene == "Menu") growth.Sample();
        });
    }

    // The order matters: mischief has stopped before the company settles, and settling calls back
    // at least one guest if away, so that somebody can lead the game into play.
    void PlaySpell() {
        MakeMischief();
        SettleCompany();
        test.RunUntil("play", Playtest::InPlay, kLongestWayIntoPlay);

        // Where the next mischief begins: in play, on the way out of it, or among the results.
        const int ending = random.Range(0, 4);
        // Two values in four do neither and leave the round running.
        if (ending == 0) Quit();
        if (ending == 1) PlayRoundOut();
        test.RunFor(random.Range(0.0f, 12.0f));
    }

    void Conclude() {
        fmt::print("{} rounds played out, {} acts of mischief; loads:", roundsPlayedOut, acts);
        for (const auto& [scene, count] : loads) fmt::print(" {} {}", scene, count);
        fmt::print("\n{}", growth.Summary());
        for (const std::string& measure : growth.Leaks()) test.Complain("keeps growing: " + measure);
    }

private:
    void PlayFrame() {
        for (Guest& guest : guests) guest.Behave();
        // Outside MakeMischief actsPerFrame is 0 and no draw gets past this line.
        if (random.Value() >= actsPerFrame) return;
        ++acts;
        guests[random.Range(0, int(guests.size()))].Misbehave();
    }

    void MakeMischief() {
        if (random.Range(0, 6) == 0) {  // the network fails
            for (Guest& guest : guests) guest.Leave(random.Range(3.0f, 20.0f));
        }
        // How wild the spell is gets drawn too, so some are almost quiet.
        actsPerFrame = random.Range(0.0f, kMostActsPerFrame);
        test.RunFor(random.Range(1.0f, kLongestMischief));
        // Without this the mischief would go on through the calm that follows.
        actsPerFrame = 0;
    }

    /// Any number from one to all stay for the calm; the others are back some minutes later.
    void SettleCompany() {
        // Those who stay are a run from a random start, wrapping round: of six guests, first 4 and
        // staying 3 keep numbers 4, 5 and 0.
        const int first = random.Range(0, int(guests.size()));
        const int staying = random.Range(0, int(guests.size())) + 1;
        for (int i = 0; i < std::ssize(guests); ++i) {
            Guest& guest = guests[(first + i) % guests.size()];
            if (i >= staying) guest.Leave(random.Range(10.0f, 300.0f));
            if (i < staying && guest.IsAway()) guest.Return();
        }
    }

    void Quit() {
        test.Master().Tap("pause");
        // The pause view may take some frames to show. Guests answer it with resume, so quit is
        // sent on every frame that shows it, for 60 frames at most.
        for (int frame = 0; frame < 60; ++frame) {
            if (test.Master().View() == "Pause") test.Master().Choose("submit", "quit");
            test.Step();
        }
    }

    void PlayRoundOut() {
        // Remembers which round this is: the wait ends when it finishes, or when other challenge
        // data has taken its place.
        const auto round = Challenges::challengeData;
        const auto isOver = [&] {
            return round != Challenges::challengeData || round->state == Challenges::States::Finished;
        };
        // Some missions are to be lost. Races are lost anyway.
        const bool toLose = test.options.subject == "sniper" && random.Range(0, 3) == 0;
        // Idle guests leave the pad alone, which loses the mission; the flag has to be cleared
        // afterwards, or later rounds would go unplayed as well.
        for (Guest& guest : guests) guest.idle = toLose;
        test.RunUntil("the round's end", isOver, kLongestRound);
        for (Guest& guest : guests) guest.idle = false;
        ++roundsPlayedOut;
    }

    Playtest& test;
    RandomStream random;
    std::deque<Guest> guests;
    Growth growth;
    float actsPerFrame = 0;
    int acts = 0;
    int roundsPlayedOut = 0;
    std::map<std::string, int> loads;
};

std::string PlaySoak(Playtest& test) {
    const std::string& title = test.options.subject;
    if (title != "sniper" && title != "kart") throw std::runtime_error("no such title: " + title);
    const float minutes = test.options.minutes.value_or(kUsualMinutes);
    // Time is checked only between spells. For 120 minutes the plan is 120 + (240 + 1200) / 60 + 1
    // = 145.
    test.PlanFor(minutes + (kLongestWayIntoPlay + kLongestRound) / 60 + 1);  // the last spell runs over
    test.Boot(title);
    Party party(test);
    while (test.Minutes() < minutes) party.PlaySpell();
    party.Conclude();
    return "Finished";
}

}  // namespace

REGISTER_SCENARIO("soak", "sniper|kart: six unruly phones, for at least --minutes (120)", PlaySoak);

}  // namespace palisk
