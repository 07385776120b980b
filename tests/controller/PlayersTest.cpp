/*
 * Plays out the life of the player list with scripted phones that join, drop, press and choose,
 * then checks the users, the phones' views and the stored progress. The fixture boots the managers
 * for each test, logs arrivals and departures as "+name" and "-name", and puts up a panel that
 * collects the master's choices. Tests let frames or seconds run between an act and its check,
 * because joins, saves and notices are worked off over time. Tests of stored progress write a
 * record into the store before its phone joins, so that what is loaded can be compared with known
 * text.
 */
#include "camera_audio/audio/Audio.h"
#include "controller/adverts/Advertisements.h"
#include "controller/panels/AirConsolePanelScript.h"
#include "engine/core/Serialization.h"
#include "framework/flow/GameMode.h"
#include "framework/interface/Interface.h"
#include "framework/save/SaveWarnings.h"
#include "framework/settings/Settings.h"
#include "phones/ScriptedPhone.h"
#include "service/PhoneService.h"
#include "service/players/PlayerStore.h"
#include "support/GameFixture.h"

namespace palisk::test {
namespace {

using Lines = std::vector<std::string>;

// The smallest panel that shows both directions of the traffic: it hands out views while shown,
// and keeps the data behind each "submit" the master releases.
class VotePanelScript : public AirConsolePanelScript {
public:
    Lines votes;

private:
    // The second view is for those who are not the master: on an object called "VotePanel" the
    // master's phone is expected to show "Vote" and the others "WaitingForMain".
    void SetViews() override { zAirConsole::instance->SetViews(panelName, "WaitingForMain"); }
    void AirConsoleInput() override {
        // Copies the data at the moment of the release, since the next choice replaces it.
        if (MasterReleased("submit")) votes.push_back(masterUser->Input.lastReceivedData);
    }
};

class PlayersTest : public testing::Test, public Tracked {
protected:
    void SetUp() override {
        BootManagers();
        // Has to stand before a phone joins: progress stored under build 3 or 4 is then accepted,
        // and under build 2 it is refused.
        Game::details.buildNumber = 3;
        players = zAirConsole::instance;
        // Both handlers write to a member of the fixture, so they record in the order in which the
        // list announces its changes.
        players->OnPlayerAdded.Add(this, [this](UserPtr user) { events.push_back("+" + user->nickName); });
        players->OnPlayerRemoved.Add(this, [this](UserPtr user) { events.push_back("-" + user->nickName); });
        panel = SceneObject::Create("VotePanel")->AddComponent<VotePanelScript>();
    }

    // Gives the join two frames before looking the user up. A test that must act between those
    // frames joins by hand instead.
    UserPtr Join(ScriptedPhone& phone) {
        phone.Join();
        RunFrames(2);
        return players->GetUser(phone.Device());
    }
    // A dropped phone still counts as present during the grace period, so the wait has to run
    // slightly past it before the player is gone.
    static void Leave(ScriptedPhone& phone) {
        phone.Drop();
        RunSeconds(PhoneService::kGrace + 0.1f);
    }

    Ref<zAirConsole> players;
    Ref<VotePanelScript> panel;
    Lines events;
    ScriptedPhone ann{"Ann"}, bob{"Bob"}, cy{"Cy"}, di{"Di"}, ed{"Ed"};
};

TEST_F(PlayersTest, FourPlayAndTheFifthWaitsUntilSomeoneLeaves) {
    Join(ann);
    EXPECT_TRUE(Game::helpers.allowSlowMoDestruction);
    // The order matters: Di takes the fourth and last place, and Ed is the one who finds the game
    // full.
    for (ScriptedPhone* phone : {&bob, &cy, &di, &ed}) Join(*phone);
    EXPECT_FALSE(Game::helpers.allowSlowMoDestruction);
    EXPECT_EQ((Lines{ann.View(), di.View(), ed.View()}), (Lines{"Vote", "WaitingForMain", "PlayerLimit"}));
    EXPECT_EQ(di.SharedMessage(), "WAITING FOR\r\nANN");

    Leave(ann);
    // Ed joined before Ann left, yet "+Ed" comes last: a waiting phone is not announced as a
    // player until it gets a place.
    EXPECT_EQ(events, (Lines{"+Ann", "+Bob", "+Cy", "+Di", "-Ann", "+Ed"}));
    // Numbers start at 0 and close up when someone leaves: Bob, Cy and Di become 0 to 2, and Ed
    // gets 3.
    EXPECT_EQ(players->GetUser(ed.Device())->playerID, 3);
    // Bob, now first in the list, inherits the role of the master and with it the panel's main
    // view.
    EXPECT_EQ((Lines{bob.View(), ed.View()}), (Lines{"Vote", "WaitingForMain"}));
}

TEST_F(PlayersTest, AShownPanelReadsEachChoiceOfTheMasterOnce) {
    Join(ann);
    Join(bob);
    ann.Choose("submit", "one");
    // Sent before a frame has run, so two choices are waiting together and neither may swallow the
    // other.
    ann.Choose("submit", "two");
    bob.Choose("submit", "not the master");
    // Far more frames than two choices need, so a choice that was read again would show up as an
    // extra vote.
    RunFrames(10);
    EXPECT_EQ(panel->votes, (Lines{"one", "two"}));

    // A panel that is not shown must not hand its view to a newcomer.
    panel->Object()->SetActive(false);
    Join(cy);
    EXPECT_EQ(cy.View(), "");
}

TEST_F(PlayersTest, ARejoinGetsTheSameRecordItsDataAndWorkingInput) {
    const UserPtr user = Join(ann);
    Join(bob);
    user->AddMoney(234);
    ann.Press("fire");
    RunFrames(1);
    Leave(ann);
    // "fire" was pressed and never released; leaving has to let go of it, or the button would
    // still be held after the return.
    EXPECT_FALSE(user->Input.GetButton("fire"));

    // Cleared so that the checks below see only what the return itself sends.
    ann.messages.clear();
    EXPECT_EQ(Join(ann), user);
    // Bob moved up to 0 when Ann left, so she comes back behind him, with her old record but a new
    // number.
    EXPECT_EQ(user->playerID, 1);
    // The 1,000 a player starts with plus the 234 added before leaving.
    EXPECT_EQ(ann.Latest("updateMoney"), "$1,234");
    EXPECT_EQ(ann.messages.back().name, "hideCustomDialog");
    // One message may carry two inputs, and both have to count as held in the same frame.
    ann.SendInput(ParseJson(R"({"input": "left", "input2": "right"})"));
    RunFrames(1);
    EXPECT_TRUE(user->Input.GetButton("left") && user->Input.GetButton("right"));
}

TEST_F(PlayersTest, TheGameIsCoveredOnlyWhileNobodyIsThere) {
    const Ref<SceneObject> preloader = Interface::Get("PreloaderPanel");
    Interface::SetPanelActive("HelpPanel", true);
    Join(ann);
    // The first round lets the fade to the cover finish; the second has Ann return while it is
    // still running. Both must end with the same uncovered game and the help panel current.
    for (const bool backDuringTheFade : {false, true}) {
        Leave(ann);
        if (!backDuringTheFade) RunSeconds(2);
        // In the second round the cover is not up yet, since it appears only when the fade is
        // through.
        EXPECT_EQ(preloader->IsActive(), !backDuringTheFade);
        Join(ann);
        RunSeconds(2);
        EXPECT_FALSE(preloader->IsActive());
        EXPECT_FALSE(Interface::Get("FadePanel")->IsActive());
        EXPECT_TRUE(Interface::Get("HelpPanel")->IsActive());
        EXPECT_EQ(Interface::instance->currentPanel, "HelpPanel");
    }

    Leave(ann);
    // Long enough for the cover to be up, so the panel opened next changes beneath it and is the
    // one to come back to.
    RunSeconds(2);
    Interface::SetPanelActive("CreditsPanel", true);  // the game goes on under its cover
    Join(ann);
    EXPECT_EQ(Interface::instance->currentPanel, "CreditsPanel");
}

TEST_F(PlayersTest, TheLastToLeaveTheMenuTakesTheSetUpDownWithIt) {
    // Set before the join, so that the game counts as being in the menu; there the last departure
    // leads back to the menu panel instead of to the cover.
    GameMode::gameModeData = std::make_shared<GameModeData>(GameModeTypes::Single, LoadGameModes::Menu);
    Join(ann);
    Interface::SetPanelActive("CustomizeTeamPanel", true);
    RunFrames(2);
    Leave(ann);
    EXPECT_FALSE(Interface::Get("CustomizeTeamPanel")->IsActive());
    EXPECT_TRUE(Interface::Get("MenuPanel")->IsActive());
    EXPECT_FALSE(Interface::Get("PreloaderPanel")->IsActive());
}

TEST_F(PlayersTest, TheServiceBeingReadyKeepsTheStoredMutes) {
    Game::helpers.airConsoleEnabled = false;  // so that the flow does not start over
    // Fields left out keep their defaults, with which nothing is muted. Mute alone silences music
    // and effects together.
    const struct {
        AudioGameData stored;
        bool music, effects;  // muted
    } cases[] = {{{}, false, false},
                 {{.Music = false}, true, false},
                 {{.SoundEffects = false}, false, true},
                 {{.Mute = true}, true, true}};
    for (const auto& each : cases) {
        // Starts from the opposite of what is expected, so a case passes only if opening the
        // service really applies the stored settings.
        Audio::MuteMusic(!each.music);
        Audio::MuteSFX(!each.effects);
        Audio::MuteSFX3D(!each.effects);
        Settings::audio = each.stored;
        PhoneService::Get().Open({.title = "sniper"});
        RunFrames(1);
        // One stored setting for effects governs both the plain and the 3D ones.
        EXPECT_EQ((std::array{Audio::musicMuted, Audio::sfxMuted, Audio::sfx3DMuted}),
                  (std::array{each.music, each.effects, each.effects}));
    }
}

TEST_F(PlayersTest, StoredProgressIsKeptUnlessItIsOlderOrDamaged) {
    struct Case {
        // A reference, so the fixture's own phones are seeded and joined, even through a const
        // table.
        ScriptedPhone& phone;
        const char* stored;
        int money;
    };
    // Measured against build 3: the same and a newer build keep their money, an older one starts
    // over with 1000. Di's build and money are fine, but "operators" is no list, and one field
    // that does not fit discards the whole record.
    const Case cases[] = {{ann, R"({"buildNumber": 3, "money": 77, "primaryWeapon": "MP5"})", 77},
                          {bob, R"({"buildNumber": 4, "money": 88})", 88},
                          {cy, R"({"buildNumber": 2, "money": 99})", 1000},
                          {di, R"({"buildNumber": 3, "money": 55, "operators": 7})", 1000}};
    ed.Join();  // a new player's empty answer comes in the same frame as the others'
    for (const Case& each : cases) {
        each.phone.SeedProgress(each.stored);
        each.phone.Join();
    }
    RunFrames(2);
    for (const Case& each : cases) {
        const UserPtr user = players->GetUser(each.phone.Device());
        EXPECT_EQ(user->data->money, each.money) << each.stored;
        // Ann's stored "MP5" is not taken over either: a weapon choice does not outlast the join,
        // unlike the money.
        EXPECT_EQ(user->data->primaryWeapon, "None");
        EXPECT_EQ(each.phone.LatestJson("updateOperators")["funds"].AsInt(), each.money) << each.stored;
    }
}

TEST_F(PlayersTest, UnreadableProgressIsKeptWhereNoSaveReachesAndThePlayerIsTold) {
    std::vector<std::string> warned;
    SaveWarnings::OnWarning.Add(this, [&](const std::string& sentence) { warned.push_back(sentence); });
    // Wraps a progress text in the shape in which user_data holds it.
    const auto text = [](const char* progress) { return Json::Object({{"data", progress}}); };
    ScriptedPhone fay{"Fay"}, gus{"Gus"};
    // What is kept aside: the text that does not read, or all of a user_data that has no text to read.
    const struct {
        ScriptedPhone& phone;
        Json stored;
        bool readable;
    } cases[] = {{ann, text(R"({"buildNumber": 3, "money": 77})"), true},
                 {bob, text(R"({"buildNumber": 3, "money": 55, "operators": 7})"), false},
                 {cy, text(R"({"buildNumber": 3, "mon)"), false},
                 {di, text(""), false},
                 {fay, Json::Object({{"dcta", R"({"buildNumber": 3, "money": 66})"}}), false},
                 {gus, Json(7), false}};
    PlayerStore& store = PhoneService::Get().Store();
    for (const auto& each : cases) {
        // The token ties the seeded record to the phone: the store files it under this token, and
        // the phone joins with the same one.
        each.phone.token = fmt::format("token of {}", each.phone.nickname);
        store.SetData(store.Add(each.phone.nickname, each.phone.token).player.uid, "user_data", each.stored);
        each.phone.Join();
    }
    RunFrames(2);

    for (const auto& each : cases) {
        SCOPED_TRACE(each.phone.nickname);
        const UserPtr user = players->GetUser(each.phone.Device());
        // A second reading before any save keeps it once.
        const zAirConsoleUser twin(each.phone.Device());
        RunFrames(1);
        // This save replaces user_data, so the unreadable part survives only because it lies under
        // a key of its own.
        user->SaveData();
        RunFrames(1);

        const Json& stored = store.Find(user->uid)->data;
        // Bob's object has a "data" text, and that text alone is kept. Fay's has only "dcta" and
        // Gus's is a bare number, so theirs are kept whole.
        const Json& unreadable = each.stored.Has("data") ? each.stored["data"] : each.stored;
        EXPECT_EQ(stored["unreadable_user_data"], each.readable ? Json() : Json::Array({unreadable}));
        zAirConsoleUserProgressData saved;
        ASSERT_TRUE(FromJsonText(stored["user_data"]["data"].AsText(), saved));
        EXPECT_EQ(saved.money, each.readable ? 77 : 1000);
        EXPECT_EQ(each.phone.LatestPacket("notice")["text"].AsText(),
                  each.readable ? "" : "Your progress could not be read. It is kept aside, and you start afresh.");
        const std::string warning = fmt::format(
            "The progress of {0} could not be read. It is kept aside, and {0} starts afresh.", each.phone.nickname);
        // Asks only whether the warning came, not how often, because the record has been read
        // twice.
        EXPECT_EQ(std::ranges::count(warned, warning) > 0, !each.readable);
    }
}

TEST_F(PlayersTest, OnlyAStoreOfTheProgressIsReportedAsASave) {
    PlayerStore& store = PhoneService::Get().Store();
    ann.token = "token of Ann";
    store.SetData(store.Add(ann.nickname, ann.token).player.uid, "user_data", Json(7));
    RunFrames(1);
    ann.Join();
    // One frame only: the user exists by then, but the setting aside is still to come, so the
    // handler below is in place in time to notice it.
    RunFrames(1);
    const UserPtr user = players->GetUser(ann.Device());  // whose unreadable progress is about to be stored aside
    ASSERT_TRUE(user);
    int saved = 0;
    user->OnDataSaved.Add(this, [&](bool, bool) { ++saved; });
    RunFrames(2);
    ASSERT_TRUE(store.Find(user->uid)->data.Has("unreadable_user_data"));
    // Setting the damaged part aside also writes to the store, yet it must not pass for a save of
    // the progress.
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(CountLogged("OnSaveData() called for name: Ann"), 0);

    user->SaveData();
    // The function changes the progress and answers whether the change is to be stored; here it
    // is, which makes the second save after SaveData.
    EXPECT_TRUE(user->StoreChange([](zAirConsoleUserProgressData& progress) { return ++progress.money > 0; }));
    RunFrames(2);
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(CountLogged("OnSaveData() called for name: Ann"), 2);
}

TEST_F(PlayersTest, AJoinLeavesTheOthersChoicesAloneAndASaveIsLoadedAgain) {
    const UserPtr user = Join(ann);
    user->SetPrimaryWeapon("CheyTac");
    Join(bob);
    EXPECT_EQ(user->data->primaryWeapon, "CheyTac");

    ASSERT_TRUE(user->data->UnlockChallenge("Mission2"));
    user->SaveData();
    // Read right after the save, with no frame between, so the new reading must already find the
    // unlocked mission.
    const zAirConsoleUser twin(ann.Device());
    RunFrames(1);
    EXPECT_TRUE(twin.data->IsChallengeAvailable("Mission2"));
    EXPECT_EQ(CountLogged("OnSaveData() called for name: Bob"), 0);
}

TEST_F(PlayersTest, APurchaseNeedsTheMoneyAndAnItemNotYetOwned) {
    struct Case {
        const char* name;
        int cost;
        bool owned;
        bool succeeds;
    };
    // Progress starts with 1000: a price of exactly that is paid and leaves 0, and 1001 is
    // refused. An owned gun is refused however cheap, and so is a name that is not in the list,
    // even for nothing.
    for (const Case each : {Case{"Gun", 1000, false, true},
                            {"Gun", 1001, false, false},
                            {"Gun", 5, true, false},
                            {"Other", 0, false, false}}) {
        zAirConsoleUserProgressData progress;
        progress.weapons = {{.name = "Gun", .bought = each.owned, .cost = each.cost}};
        EXPECT_EQ(progress.BuyWeapon(each.name), each.succeeds) << each.cost;
        EXPECT_EQ(progress.money, each.succeeds ? 0 : 1000);
        EXPECT_EQ(progress.IsWeaponAvailable("Gun"), each.owned || each.succeeds);
    }
}

TEST_F(PlayersTest, AnAdvertEndsInTheNextFrameAndRespectsTheStoredMutes) {
    Settings::audio.SetMusic(false);
    Advertisements::ShowMidRoll();
    EXPECT_TRUE(Advertisements::IsRunningAdvert());
    RunFrames(1);
    EXPECT_FALSE(Advertisements::IsRunningAdvert());
    // The end of an advert must not switch on music the player has turned off. Plain effects are
    // heard again, while the 3D ones are still muted.
    EXPECT_TRUE(Audio::musicMuted && Audio::sfx3DMuted && !Audio::sfxMuted);

    Advertisements::ShowPreRoll();
    EXPECT_FALSE(Advertisements::IsRunningAdvert()) << "the mid-roll has used up the pre-roll";
}

}  // namespace
}  // namespace palisk::test
