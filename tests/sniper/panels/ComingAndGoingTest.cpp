// Whatever the phones do, in whichever phase, the game goes on and everyone is paid exactly once.
#include "Party.h"
#include "framework/game/Game.h"
#include "service/PhoneService.h"
#include "service/players/PlayerStore.h"
#include "sniper/mission/PaliskChallengeBattleData.h"
#include "sniper/posts/SniperScript.h"

namespace palisk::test {
namespace {

// MasterReturns and QueueMovesUp make the same mischief; they differ in the number of phones at
// the start, two against five.
enum class Mischief { Newcomer, GuestReturns, MasterReturns, EveryoneReturns, QueueMovesUp, Nonsense };

// The name labels the case in the test output. The outcome is handed to CheatEnd and also decides
// which panels and which award the test expects.
struct Case {
    const char* name;
    Mischief mischief;
    const char* outcome;
};
void PrintTo(const Case& each, std::ostream* out) { *out << each.name; }

class ComingAndGoingTest : public Party, public testing::WithParamInterface<Case> {
protected:
    /// Plays on to the phase and makes mischief there.
    void In(std::string_view phase, const std::function<bool()>& reached) {
        // A failed ASSERT leaves just the function it stands in, so the test body would carry on
        // to the next phase. This check turns the remaining calls into no-ops after the first
        // fatal failure.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(PlayUntil(reached)) << "never came to " << phase << "; at " << Interface::instance->currentPanel;
        MakeMischief();
    }
    void In(std::string_view path) {
        In(path, [path] { return IsShown(path); });
    }

    void MakeMischief() {
        switch (GetParam().mischief) {
            case Mischief::Newcomer:
                // Phones that left stay in the list, so its size gives each guest a fresh name.
                // With Ann and Bob present, Guest2 joins; the next time Guest2 leaves and Guest3
                // joins, which keeps three phones online.
                if (phones.size() > 2) Vanish(phones.back());
                Join(fmt::format("Guest{}", phones.size()));
                return;
            case Mischief::GuestReturns: return LeaveAndReturn(&ScriptedPhone::IsMaster, false);
            case Mischief::MasterReturns:
            case Mischief::QueueMovesUp: return LeaveAndReturn(&ScriptedPhone::IsMaster, true);
            case Mischief::EveryoneReturns: return LeaveAndReturn(&ScriptedPhone::IsOnline, true);
            case Mischief::Nonsense:
                // This is the phone's own Choose, not the fixture's, so the loop runs no frames
                // between the 42 pairs that each phone sends. The game has to cope with them in a
                // bunch.
                for (const char* data : {"", "0", "9", "-1", "None", "ZeroDog", "{"}) {
                    for (const char* entry : {"submit", "switchposition", "switch", "use", "scope", "nothing"}) {
                        for (ScriptedPhone& phone : phones) phone.Choose(entry, data);
                    }
                }
                RunFrames(30);
        }
    }

    // Picks the phones first and drops them afterwards, because a departure can change who is
    // master and with it the answer of the test. The pointers stay valid since the phones live in
    // a std::list.
    void LeaveAndReturn(bool (ScriptedPhone::*test)() const, bool wanted) {
        std::vector<ScriptedPhone*> away;
        for (ScriptedPhone& phone : phones) {
            if ((phone.*test)() == wanted) away.push_back(&phone);
        }
        for (ScriptedPhone* phone : away) Vanish(*phone);
        RunFrames(40);  // long enough for the game to be covered when nobody is left
        for (ScriptedPhone* phone : away) phone->Join();
        RunFrames(3);
    }

    // Call it while some online phone is master: the search result is dereferenced without a
    // check.
    ScriptedPhone& Master() {
        return *std::ranges::find_if(phones, [](const auto& phone) { return phone.IsOnline() && phone.IsMaster(); });
    }

    void ExpectEveryPlayerAtAPost() {
        for (const ScriptedPhone& phone : phones) {
            if (!phone.IsOnline()) continue;
            SCOPED_TRACE(phone.nickname);
            const UserPtr user = UserOf(phone);
            // A user without a place in the mission is expected to see the limit notice, and has
            // no post to check.
            EXPECT_EQ(phone.View(), user->IsPlaying() ? "GameDrag" : "PlayerLimit");
            if (!user->IsPlaying()) continue;
            const Ref<SniperScript> post = Snipers::GetSniper(user);
            ASSERT_TRUE(post);
            EXPECT_TRUE(post->active && post->allowInput && post->HasCamera());
            EXPECT_TRUE(post->playerPanelScript->Object()->IsActive());
            // Posts count from 1 and colours from 0, so post 3 has colour 2.
            EXPECT_EQ(phone.Color(), Snipers::GetColor(post->location - 1));
        }
        EXPECT_FALSE(IsShown("PreloaderPanel"));
    }
};

TEST_P(ComingAndGoingTest, TheGameGoesOnAndPaysOnce) {
    constexpr int kStartMoney = 1000, kLoot = 777;
    BootGame();
    for (const char* name : {"Ann", "Bob"}) Join(name);
    // Five phones in all, so that someone may have to wait for a place and can move up when the
    // master leaves.
    if (GetParam().mischief == Mischief::QueueMovesUp) {
        for (const char* name : {"Cy", "Di", "Ed"}) Join(name);
    }

    In("MenuPanel");
    In("MissionsPanel");
    // The master may have changed by now, so either the first phone or the present master may be
    // the one that reaches the weapons. The label is no panel path; it appears in the failure
    // message.
    In("set-up", [&] { return phones.front().View() == "PrimaryWeapons" || Master().View() == "PrimaryWeapons"; });
    In("CustomizeTeamPanel/CountDown");
    In("LoaderPanel");
    In("CinematicPanel");
    In("GamePanel");
    In("get-ready", [] { return Mission()->state == Challenges::States::Active; });
    In("the first wave", IsFighting);
    // The calls above can fail fatally without ending this test, and Master() below needs a game
    // that is still going.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PlayUntil([&] { return Master().View() == "GameDrag"; }));
    Choose(Master(), "pause");
    In("PausePanel");
    ASSERT_TRUE(PlayUntil(IsFighting));
    // The condition is never met, so this runs for the full ten seconds while the phones keep
    // answering; the false result is expected.
    PlayUntil([] { return false; }, 10);  // a newcomer's own get-ready
    ExpectEveryPlayerAtAPost();

    // Loot that is earned before an absence still counts after it, unless the mission ends meanwhile.
    std::map<UserPtr, std::shared_ptr<UserResultsData>> earners;
    for (const UserPtr& user : zAirConsole::instance->connectedUsers) {
        if (!user->IsPlaying()) continue;
        user->resultsData->AddBonusMoney(kLoot);
        // Sharing ownership keeps this mission's record readable after the retry has begun, when
        // the user may hold another one.
        earners[user] = user->resultsData;
    }
    if (GetParam().mischief == Mischief::MasterReturns) MakeMischief();
    const bool won = GetParam().outcome == std::string("Victory");
    const int award = won ? Mission()->awards.money : 0;
    // In this case the list holds just Ann and Bob, so the last phone is Bob, the guest. His user
    // is looked up before he vanishes, and the mission ends while he is away.
    ScriptedPhone* absent = GetParam().mischief == Mischief::GuestReturns ? &phones.back() : nullptr;
    const UserPtr absentee = absent ? UserOf(*absent) : nullptr;
    if (absent) Vanish(*absent);
    Mission()->CheatEnd(GetParam().outcome);
    if (absent) absent->Join();
    RunFrames(3);

    const std::string panel = won ? "ResultsPanel" : "GameOverPanel";
    // Act reads this answer at each turn. While it is empty the phones pick neither retry nor
    // continue, so the results stay up through the next phases until it is set to retry.
    afterResults = "";  // a join or a leave offers the choice before the reveal is over
    In("the end", [] { return Mission()->IsFinished(); });
    In(panel);
    if (won) In("UnlocksPanel");
    In(panel + "/RetryButton");
    afterResults = "retry";
    In("leaving", [&] { return Master().View().ends_with("Loader"); });
    In("LoaderPanel");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PlayUntil(IsFighting)) << "the retry never started";
    ExpectEveryPlayerAtAPost();

    for (const auto& [user, results] : earners) {
        SCOPED_TRACE(user->nickName);
        const bool away = user == absentee;  // when the mission ended: not paid
        if (!away) {
            // At least, not exactly, because kills during play may have earned more than the loot.
            EXPECT_GE(results->totalMoney, kLoot + award);
        }
        // The exact sum catches a second payment: a total of 777 must give 1777, while paying it
        // twice would give 2554.
        EXPECT_EQ(user->data->money, kStartMoney + (away ? 0 : results->totalMoney));
        const Json stored = PhoneService::Get().Store().Find(user->uid)->data;
        // The stored user data is JSON text inside a JSON record, hence the second parse. The
        // saved balance has to match the one in memory.
        EXPECT_EQ(ParseJson(stored["user_data"]["data"].AsText())["money"].AsInt(), user->data->money);
    }
    for (const UserPtr& user : zAirConsole::instance->connectedUsers) {
        // Whoever was not playing when the loot was handed out must still have the starting money.
        if (!earners.contains(user)) {
            EXPECT_EQ(user->data->money, kStartMoney) << user->nickName;
        }
    }
}

// Each case plays the whole course. GuestReturns ends in defeat, so it expects no award and skips
// the unlocks panel.
INSTANTIATE_TEST_SUITE_P(InEveryPhase, ComingAndGoingTest,
                         testing::Values(Case{"Newcomer", Mischief::Newcomer, "Victory"},
                                         Case{"GuestReturns", Mischief::GuestReturns, "GameOver"},
                                         Case{"MasterReturns", Mischief::MasterReturns, "Victory"},
                                         Case{"EveryoneReturns", Mischief::EveryoneReturns, "Victory"},
                                         Case{"QueueMovesUp", Mischief::QueueMovesUp, "Victory"},
                                         Case{"Nonsense", Mischief::Nonsense, "Victory"}));

}  // namespace
}  // namespace palisk::test
