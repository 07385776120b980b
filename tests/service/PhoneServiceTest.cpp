/*
 * Drives the phone service through scripted phones and checks its answers, its events and the
 * players' file. The fixture turns events into short lines, which Step hands over after running
 * frames, so that comparing whole lists also catches an event nobody expected. The service is one
 * shared object: SetUp opens it on the test's own file, and TearDown opens it without one. Restart
 * opens the same file again in mid-test, after which saved players are still known but phones have
 * to join anew. Where the disk matters, tests reach the file through a second SQLite connection.
 */
#include "service/PhoneService.h"

#include <sqlite3.h>

#include <deque>
#include <numeric>
#include <thread>

#include "engine/assets/Files.h"
#include "engine/core/Time.h"
#include "harness/Harness.h"
#include "phones/ScriptedPhone.h"
#include "service/ServiceLink.h"
#include "service/players/PlayerStore.h"
#include "service/transport/Connection.h"

namespace palisk::test {
namespace {

using Lines = std::vector<std::string>;

/// Runs SQL on the players' file as another program would.
void RunOn(const std::filesystem::path& file, const char* sql) {
    // No result is checked here, so a statement that fails shows only in the expectations of the
    // test that ran it.
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    sqlite3_exec(other, sql, nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

/// Holds the players' file's write lock while it lives, as another program might: to the store, another connection in
/// this process is the same.
class HeldFile {
public:
    explicit HeldFile(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &other);
        // The transaction is never committed. Closing the connection in the destructor rolls it
        // back and frees the lock.
        sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    // A copy would close the same connection a second time.
    HeldFile(const HeldFile&) = delete;
    ~HeldFile() { sqlite3_close(other); }

private:
    sqlite3* other = nullptr;
};

// Handlers are registered under the fixture itself, which is why it is Tracked. They collect into
// `events`, and a test that needs further events adds its own handlers to the same list.
class PhoneServiceTest : public testing::Test, public Tracked {
protected:
    void SetUp() override {
        service.OnConnect.Add(this, [this](int device) { Note("connect", device); });
        service.OnDisconnect.Add(this, [this](int device) { Note("disconnect", device); });
        service.OnMessage.Add(this, [this](int device, const Json& message) {
            // A touch is told by its state, other input by its name: device 1 lifting a finger
            // gives "1 end", and pressing fire gives "1 fire".
            const std::string& touch = message["data"]["state"].AsText();
            events.push_back(fmt::format("{} {}", device, touch.empty() ? message["input"].AsText() : touch));
        });
        service.OnPersistentDataStored.Add(this, [this](const std::string&) { events.push_back("stored"); });
        SceneObject::Create("Link")->AddComponent<ServiceLink>();
        Restart();
    }
    // Before the scratch folder goes: a store that wrote on into it would find its file deleted and write it afresh.
    void TearDown() override { service.Open({}); }

    // Stands for quitting and starting the game again: seats are gone, while the records in the
    // file remain.
    void Restart() {
        service.Open({.playersFile = file});
        RunFrames(2);
    }
    void Note(std::string_view what, int device) {
        // Master and count are read while the event is being delivered, so the line proves that
        // the service changed its own state before it told anyone.
        events.push_back(
            fmt::format("{} {}, master {} of {}", what, device, service.MasterId(), service.ControllerIds().size()));
    }
    Lines Step(int frames = 1) {
        RunFrames(frames);
        // The list is emptied as it is handed over, so each call reports what happened since the
        // one before, including events from frames run in between by Say or RunSeconds.
        return std::exchange(events, {});
    }
    // The grace in seconds at 60 frames each, and five frames more to be clear of the limit.
    Lines OutlastGrace() { return Step(int(PhoneService::kGrace * 60) + 5); }

    /// The reason for the refusal, if that is what the packet earns.
    std::string Say(ScriptedPhone& phone, std::string_view type, std::vector<JsonMember> members) {
        phone.SendText(Packet(type, std::move(members)));
        RunFrames(1);
        // Without a refusal the packet is null and its reason reads as an empty text, so tests
        // compare with "" for success.
        return phone.LatestPacket("refused")["reason"].AsText();
    }
    // Stops short of registering. The phone has shown the code but has no seat, which is the state
    // from which it may either register or claim a saved player.
    void EnterLobby(ScriptedPhone& phone) {
        phone.Dial();
        Say(phone, "hello", {{"code", service.RoomCode()}});
    }
    Json Load(const std::string& uid) {
        Json loaded;
        // A listener of its own, not the fixture, because the handler refers to `loaded`, which
        // ends with this call.
        const Tracked listener;
        service.OnPersistentDataLoaded.Add(&listener, [&](const Json& answer, const Lines&) { loaded = answer; });
        service.RequestPersistentData({uid});
        // The answer has to come in a later frame, so callers may finish their own work after
        // asking.
        EXPECT_TRUE(loaded.IsNull()) << "answered inside the request";
        RunFrames(1);
        return loaded;
    }

    PhoneService& service = PhoneService::Get();
    std::filesystem::path file = ScratchFolder() / "Players.sqlite";
    Lines events;
    ScriptedPhone ann{"Ann"}, bob{"Bob"};
};

TEST_F(PhoneServiceTest, EventsSeeTheirOwnChangeAndTheLongestConnectedIsMaster) {
    ann.Join();
    bob.Join();
    // Both joined before a frame ran, yet each event counts only the phones seated up to then:
    // first 1, then 2.
    EXPECT_EQ(Step(), (Lines{"connect 1, master 1 of 1", "connect 2, master 1 of 2"}));
    service.SetActivePlayers();

    ann.Drop();
    // The new master is already in office, and the count already lowered, when the event arrives.
    EXPECT_EQ(OutlastGrace(), Lines{"disconnect 1, master 2 of 1"});
    EXPECT_TRUE(bob.IsMaster());
    EXPECT_EQ(bob.Number(), 1) << "only SetActivePlayers renumbers";

    ann.Join();
    // Ann gets her old device number back but not the lead, since Bob has now been connected for
    // longer.
    EXPECT_EQ(Step(), Lines{"connect 1, master 2 of 2"});
    service.SetActivePlayers();
    // Numbers start at 0 in order of connection, so Ann, now the later of the two, gets 1.
    EXPECT_EQ(ann.Number(), 1);
}

TEST_F(PhoneServiceTest, AReloadReleasesButtonsAndRestoresThePageUnnoticed) {
    const auto send = [&](const char* name, const char* value) {
        service.Message(1, Json::Object({{"message", name}, {"value", value}}));
    };
    ann.Join();
    Step();
    send("updateMoney", "$1");
    send("addView", "answered since");
    ann.Press("fire");
    ann.TouchStart({0.2f, 0.2f});
    Step();

    ann.Drop();
    // Nobody is left to send the releases, so the service makes them up; otherwise fire would stay
    // held and the touch would never end.
    EXPECT_EQ(Step(), (Lines{"1 fire-up", "1 end"}));
    send("updateMoney", "$2");
    service.SetScreenProperty("views", ParseJson(R"({"1": {"view": "Pause"}})"));
    // Cleared, so that what is counted below is only what the returning page receives.
    ann.messages.clear();
    ann.Join();
    EXPECT_EQ(OutlastGrace(), Lines{});
    EXPECT_EQ(ann.View(), "Pause");
    // Of the messages sent so far, only the latest money is repeated. "$1" is out of date, and
    // "addView" is not sent again. The view comes from the screen property, not from a message.
    ASSERT_EQ(ann.messages.size(), 1u);
    EXPECT_EQ(ann.Latest("updateMoney"), "$2");

    // Two pages with one token are the same player, so Bob's phone gets device 1 and Ann's
    // connection is closed.
    bob.token = ann.token;
    bob.Join();
    EXPECT_EQ(OutlastGrace(), Lines{}) << "a second tab takes the seat over";
    EXPECT_FALSE(ann.IsOnline());
    EXPECT_EQ(bob.Device(), 1);
}

TEST_F(PhoneServiceTest, BunchedInputIsSpreadSoThatNoFrameHidesAny) {
    ann.Join();
    Step();
    ann.Press("left");
    ann.Tap("fire");
    ann.TouchEnd();
    ann.TouchStart({});
    ann.TouchMove({});
    ann.Choose("submit", "Ghost");
    ann.Press("cancel");
    // The order of input is kept, and a frame ends where the next item would hide an earlier one.
    // "fire-up" cannot share a frame with "fire", or the press would go unseen, and a new touch
    // cannot start in the frame that ended the last. Unrelated input, such as "left" and "fire",
    // does share one.
    const Lines frames[] = {
        {"1 left", "1 fire"}, {"1 fire-up", "1 end"}, {"1 start", "1 move", "1 submit"}, {"1 submit-up"}, {"1 cancel"}};
    for (const Lines& frame : frames) EXPECT_EQ(Step(), frame);
}

TEST_F(PhoneServiceTest, BadPacketsAreDroppedAndTheSenderIsAlwaysTheConnection) {
    ann.Join();
    bob.Dial();
    Step();
    // Bob has dialled but shown no code, so neither his input nor his registration may have any
    // effect.
    bob.Press("fire");
    Say(bob, "register", {{"nickname", "NoCode"}});
    // In turn: nothing, broken JSON, two values that are no object, a byte that is not UTF-8, a
    // message of the wrong type, nesting too deep, and a second registration from a phone that
    // already has a seat.
    for (const char* text : {"", "{", "[]", "null", "{\"type\":\"input\",\"message\":{\"input\":\"\xff\"}}",
                             R"({"type":"input","message":7})", R"({"type":"input","message":{"data":[[[[[1]]]]]}})",
                             R"({"type":"register","nickname":"Twice"})"}) {
        ann.SendText(text);
    }
    EXPECT_EQ(Step(), Lines{});

    // Both device fields name 2, but the packet came over Ann's connection, so the event has to
    // say 1.
    ann.SendText(R"({"type":"input","device":2,"message":{"input":"fire","device":2}})");
    EXPECT_EQ(Step(), Lines{"1 fire"});
}

TEST_F(PhoneServiceTest, WrongCodesBarTheAddressForLongerEachTime) {
    // Each wrong code doubles the bar. For the bar of 4 seconds, the right code is still refused
    // at 3.8, and by 4.1 the next code is checked again. Trying during the bar does not lengthen
    // it, or the next round would be answered "slow".
    for (const float bar : {1.0f, 2.0f, 4.0f}) {
        ann.Dial("10.0.0.9");
        EXPECT_EQ(Say(ann, "hello", {{"code", "AAAA"}}), "code");
        RunSeconds(bar - 0.2f);
        EXPECT_EQ(Say(ann, "hello", {{"code", service.RoomCode()}}), "slow");
        RunSeconds(0.3f);
    }
    // Leaves this address barred while Bob joins from another.
    Say(ann, "hello", {{"code", "AAAA"}});
    bob.Join();
    Step();
    EXPECT_TRUE(bob.IsSeated()) << "other addresses are not held up";
}

TEST_F(PhoneServiceTest, AddressesThatWereWrongShareABudgetThatFirstTriesAndTheKeyIgnore) {
    const struct {
        float waitFirst;  // seconds
        int addresses;    // each a new one; 0 for the last row's last address again
        std::string_view code, key, answer;
    } tries[] = {
        {0, 1, "right", "", "choose"},                                       // a right first try goes in at once
        {0, 9, "AAAA", "", "code"},        {0, 1, "AAAA", "wrong", "code"},  // the budget is spent now
        {0, 1, "right", "", "choose"},                                       // but a first try is checked all the same
        {0, 1, "AAAA", "", "code"},                                          // and so is a guesser's from a new address
        {1.1f, 0, "right", "", "slow"},  // which must then wait for the budget, like any that was wrong,
        {0, 1, "", "right", "choose"},   // unless it has the key
        {0, 1, "AAAA", "right", "choose"}, {5.1f, 0, "right", "", "choose"},  // earned back
        {0, 0, "AAAA", "", "code"},        {0, 0, "right", "", "slow"},       // barred by its own bar
    };
    // A deque keeps its elements in place as it grows, so each phone stays valid and connected
    // while later ones are added.
    std::deque<ScriptedPhone> phones;
    std::string address;
    for (std::size_t row = 0; row < std::size(tries); ++row) {
        const auto& [waitFirst, addresses, code, key, answer] = tries[row];
        // The 1.1 seconds outlast the address's own bar, which is one second after a first wrong
        // code. What holds that row back is therefore the shared budget.
        if (waitFirst > 0) RunSeconds(waitFirst);
        // A row with 0 addresses still makes one try, from the address the row before it ended
        // with.
        for (int i = 0; i < std::max(addresses, 1); ++i) {
            ScriptedPhone& phone = phones.emplace_back("Guesser");
            if (addresses > 0) address = fmt::format("10.0.{}.{}", row, i);
            phone.Dial(address);
            // The words "right" stand for the real code and key, which are not known until the
            // service is open.
            const std::string reason = Say(phone, "hello",
                                           {{"code", code == "right" ? service.RoomCode() : std::string(code)},
                                            {"key", key == "right" ? service.RoomKey() : std::string(key)}});
            EXPECT_EQ(reason.empty() ? "choose" : reason, answer) << "row " << row;
            // The two answers exclude each other: a phone let into the lobby gets "choose" and no
            // refusal, and the reverse.
            EXPECT_EQ(phone.LatestPacket("choose").IsNull(), answer != "choose") << "row " << row;
        }
    }
}

TEST_F(PhoneServiceTest, ChecksGoToTheAddressesWithFewestWrongCodesSoAMistyperGetsInWhile250Guess) {
    constexpr int kGuessers = 250;
    constexpr float kInterval = 5;  // seconds for the room to earn back a wrong code
    // How often each guesser's code was really compared. A refusal with "code" means it was, while
    // one with "slow" means it was put off and is not counted.
    std::vector<int> checked(kGuessers);
    int checkedAfterFirstTries = 0;
    // One round has all guessers call at once, each with a new connection but from the same
    // address as before. Guesser 249, for example, calls from 10.7.1.49.
    const auto guessRound = [&] {
        std::deque<ScriptedPhone> calls;
        for (int i = 0; i < kGuessers; ++i) {
            calls.emplace_back("Guesser").Dial(fmt::format("10.7.{}.{}", i / 200, i % 200));
            calls.back().SendText(Packet("hello", {{"code", i % 2 ? "ZZZZ" : "ZZZY"}}));
        }
        // All the calls wait for this one frame, so the service must choose among them and cannot
        // simply take them as they come.
        RunFrames(1);
        for (int i = 0; i < kGuessers; ++i) checked[i] += calls[i].LatestPacket("refused")["reason"] == Json("code");
    };
    guessRound();
    ASSERT_EQ(std::ranges::count(checked, 1), kGuessers) << "every first try is checked";

    ScriptedPhone mistyper{"Mia"};
    double typedRightAt = 0, seatedAt = 0;
    const double start = Time::PreciseRealNow();
    for (int second = 1; second <= 60; ++second) {
        // The sums before and after the round leave out the free first tries, so that only checks
        // paid for by the budget are added up.
        const int before = std::accumulate(checked.begin(), checked.end(), 0);
        guessRound();
        checkedAfterFirstTries += std::accumulate(checked.begin(), checked.end(), 0) - before;
        if (second == 30) {
            mistyper.Dial();
            // This is the first try from that address, so it is checked despite the crowd. From
            // here on the phone has one wrong code to its name, as the least checked guessers
            // have.
            EXPECT_EQ(Say(mistyper, "hello", {{"code", "ZZZX"}}), "code");
        }
        // After the guessers of the same moment. Its owner types the code again every two seconds, as told to wait a
        // moment.
        if (second > 30 && second % 2 == 0 && !seatedAt) {
            // Set once, at second 32, so the wait is measured from the first time the right code
            // was typed, not from the latest.
            if (!typedRightAt) typedRightAt = Time::PreciseRealNow();
            mistyper.Dial();
            Say(mistyper, "hello", {{"code", service.RoomCode()}});
            if (!mistyper.LatestPacket("choose").IsNull()) seatedAt = Time::PreciseRealNow();
        }
        const auto [fewest, most] = std::ranges::minmax(checked);
        ASSERT_LE(most - fewest, 1) << "second " << second << ": no guesser is checked again before all others";
        // Two frames less, for the one the guessers' round runs and the one the mistyper may run.
        // Turns without the mistyper come out a frame short, which is why the length is measured
        // with the clock below.
        RunSeconds(1 - Time::kFrame * 2);
    }
    const double seconds = Time::PreciseRealNow() - start;
    // In 60 seconds the room earns 12 checks at one per 5 seconds, and one more may have been
    // saved up, which makes 13 for all the guessers together.
    EXPECT_LE(checkedAfterFirstTries, seconds / kInterval + 1) << "the order gives the guessers no more checks";
    ASSERT_GT(seatedAt, 0) << "the mistyper never got in";
    EXPECT_LT(seatedAt - typedRightAt, 15);
}

TEST_F(PhoneServiceTest, OneAddressSeatsAFewAndTheScreenCountsThePhonesItTurnsAway) {
    constexpr int kMostFromOne = 6;
    std::deque<ScriptedPhone> tabs;
    // Sends the code and registers within the same frame. The result is the refusal, or an empty
    // text if the tab got its seat.
    const auto openTab = [&] {
        ScriptedPhone& tab = tabs.emplace_back(fmt::format("Tab{}", tabs.size()));
        tab.Dial("10.1.1.1");
        tab.SendText(Packet("hello", {{"code", service.RoomCode()}}));
        return Say(tab, "register", {{"nickname", tab.nickname}});
    };
    for (int i = 0; i < kMostFromOne; ++i) EXPECT_EQ(openTab(), "");
    EXPECT_EQ(openTab(), "crowded");
    EXPECT_EQ(openTab(), "crowded");
    // The two tabs turned away stay connected and are counted as waiting.
    EXPECT_EQ(service.PhonesWithoutPlace(), 2);
    bob.Join();
    Step();
    EXPECT_TRUE(bob.IsSeated()) << "another address has its places";

    const std::string token = tabs[0].token;
    // Called without dropping first and while the address is full. The token leads to a seat that
    // is already counted, so the limit does not stand in its way.
    tabs[0].Dial("10.1.1.1");
    tabs[0].SendText(Packet("hello", {{"token", token}}));
    Step();
    EXPECT_TRUE(tabs[0].IsSeated()) << "a phone that comes back to its seat takes no new place";

    tabs[1].Drop();
    // The place stays taken until the grace is over, since the tab might only be reloading.
    OutlastGrace();
    // This tab is still connected from before, so it can simply register again without showing the
    // code.
    Say(tabs[6], "register", {{"nickname", "Tab6"}});
    EXPECT_TRUE(tabs[6].IsSeated()) << "a place of its address is free again";
    EXPECT_EQ(service.PhonesWithoutPlace(), 1);
    tabs[7].Drop();
    Step();
    EXPECT_EQ(service.PhonesWithoutPlace(), 0) << "one that left waits no more";
}

TEST_F(PhoneServiceTest, TokensBackAfterTheirSeatLapsedKeepTheRoomsLimits) {
    const struct {
        int players, addresses;  // the players are spread over the addresses in turn
        std::string_view refusal;
    } cases[] = {
        {6, 1, "crowded"},  // one device takes no more than its share
        {16, 4, "full"},    // nor do all together take more than the room
    };
    for (const auto& [players, addresses, refusal] : cases) {
        // Each case starts with an empty room; otherwise the seats of the first would count in the
        // second.
        Restart();
        // Sixteen players over 4 addresses make 4 at each, below the share of an address. The
        // refusal there can come only from the room being full.
        const auto addressOf = [&](int i) { return fmt::format("10.3.{}.{}", players, i % addresses); };
        const auto seatNew = [&](std::deque<ScriptedPhone>& phones, std::string_view name) {
            for (int i = 0; i < players; ++i) {
                ScriptedPhone& phone = phones.emplace_back(fmt::format("{}{}x{}", name, players, i));
                phone.Dial(addressOf(i));
                phone.SendText(Packet("hello", {{"code", service.RoomCode()}}));
                EXPECT_EQ(Say(phone, "register", {{"nickname", phone.nickname}}), "");
            }
        };
        std::deque<ScriptedPhone> away, newcomers;
        seatNew(away, "Away");
        for (ScriptedPhone& phone : away) phone.Drop();
        // Past the grace the seats are lost, but the phones keep their tokens and the players stay
        // in the store. The newcomers then fill the same number of places at the same addresses.
        OutlastGrace();
        seatNew(newcomers, "New");
        ASSERT_EQ(std::ssize(service.ControllerIds()), players);

        for (int i = 0; i < players; ++i) {
            away[i].Dial(addressOf(i));
            // The token still names a known player, but with the seat gone it gives no right to a
            // place beyond the limits.
            EXPECT_EQ(Say(away[i], "hello", {{"token", away[i].token}}), refusal) << "player " << i;
            EXPECT_FALSE(away[i].IsSeated());
        }
        EXPECT_EQ(std::ssize(service.ControllerIds()), players);
        EXPECT_EQ(service.PhonesWithoutPlace(), players) << "they wait as newcomers do";

        // Newcomer 0 shares its address with away phone 0, so this frees a place both in the room
        // and at the right address.
        newcomers[0].Drop();
        OutlastGrace();
        // No frame runs between the calls, so the service meets all three connections of one token
        // together and must count them as one.
        for (int call = 0; call < 3; ++call) {
            away[0].Dial(addressOf(0));
            away[0].SendText(Packet("hello", {{"token", away[0].token}}));
        }
        Step();
        EXPECT_TRUE(away[0].IsSeated()) << "a place that came free";
        EXPECT_EQ(std::ssize(service.ControllerIds()), players) << "one place, however often it comes back";
    }
}

TEST_F(PhoneServiceTest, ASeatHeldForASilentPhoneIsTakenBackByTokenOnlyWhereItsAddressHasAPlace) {
    constexpr int kMostFromOne = 6;
    const std::string home = "10.4.0.1", elsewhere = "10.4.0.2";
    std::deque<ScriptedPhone> silent, seated;
    for (int i = 0; i < kMostFromOne; ++i) {
        // The two groups fill up in turn, so that each address ends with its full share.
        for (auto [phones, name, address] : {std::tuple{&silent, "Silent", home}, {&seated, "Seated", elsewhere}}) {
            ScriptedPhone& phone = phones->emplace_back(fmt::format("{}{}", name, i));
            phone.Dial(address);
            phone.SendText(Packet("hello", {{"code", service.RoomCode()}}));
            EXPECT_EQ(Say(phone, "register", {{"nickname", phone.nickname}}), "") << phone.nickname;
        }
        // A lost signal is not a closed page. The connection just goes quiet, and the seat still
        // counts for the address it was taken from.
        silent.back().LoseSignal();  // its seat is held for it
    }
    Step();
    // Both groups are counted, the silent one as well.
    ASSERT_EQ(std::ssize(service.ControllerIds()), 2 * kMostFromOne);

    for (ScriptedPhone& phone : silent) {
        phone.Dial(elsewhere);
        EXPECT_EQ(Say(phone, "hello", {{"token", phone.token}}), "crowded") << "its seat would be one too many there";
        EXPECT_FALSE(phone.IsSeated());
    }
    EXPECT_EQ(service.PhonesWithoutPlace(), kMostFromOne) << "they wait as newcomers do";
    // None of those present was pushed out to make room for a token.
    EXPECT_TRUE(std::ranges::all_of(seated, &ScriptedPhone::IsSeated));
    for (ScriptedPhone& phone : silent) {
        // At home the held seat is already part of the address's share, so taking it back adds
        // nothing and is allowed although six are counted there.
        phone.Dial(home);
        phone.SendText(Packet("hello", {{"token", phone.token}}));
        Step();
        EXPECT_TRUE(phone.IsSeated()) << "back to its own seat from its own address, at once";
    }
    EXPECT_EQ(std::ssize(service.ControllerIds()), 2 * kMostFromOne);
}

TEST_F(PhoneServiceTest, APhoneSilentForHalfAMinuteComesBackToItsOwnSeatWhileAFifthWaits) {
    std::deque<ScriptedPhone> phones;
    for (const char* name : {"Ann", "Bob", "Cy", "Di", "Ed"}) phones.emplace_back(name).Join();
    Step();
    service.SetActivePlayers();
    ScriptedPhone &cy = phones[2], &ed = phones[4];
    const int device = cy.Device();
    // Numbers start at 0, so 4 belongs to the fifth phone.
    ASSERT_EQ(ed.Number(), 4) << "the fifth waits";

    cy.Press("fire");
    Step();
    cy.LoseSignal();
    EXPECT_EQ(Step(), Lines{"3 fire-up"}) << "its buttons are let go at once";
    EXPECT_EQ(Step(30 * 60), Lines{}) << "a locked phone, for half a minute";
    cy.Join();
    EXPECT_EQ(Step(), Lines{});
    // Numbers are given out afresh here, and Cy still gets 2: the silence has not cost it its
    // place in the order, so Ed does not move up.
    service.SetActivePlayers();
    EXPECT_EQ(cy.Device(), device);
    EXPECT_EQ(cy.Number(), 2);
    EXPECT_EQ(ed.Number(), 4);

    cy.LoseSignal();
    const Lines gone{"disconnect 3, master 1 of 4"};
    // Ends a second short of the limit. The 65 frames after it go past the limit by five, so the
    // seat is shown to end there and not earlier.
    EXPECT_EQ(Step(int(PhoneService::kSilentGrace * 60) - 60), Lines{});
    EXPECT_EQ(Step(65), gone) << "a phone that stays away gives its place up";
    service.SetActivePlayers();
    EXPECT_EQ(ed.Number(), 3) << "to the one that waited";
}

TEST_F(PhoneServiceTest, ASilenceAndItsEndAreToldAtOnceButABlipASecondTabOrAClosedPageAreNoSilence) {
    service.OnSilent.Add(this, [this](int device) { events.push_back(fmt::format("silent {}", device)); });
    service.OnHeardAgain.Add(this, [this](int device) { events.push_back(fmt::format("heard {}", device)); });
    ann.Join();
    Step();
    ann.LoseSignal();
    EXPECT_EQ(Step(), Lines{"silent 1"});
    EXPECT_EQ(Step(10 * 60), Lines{});
    ann.Join();
    EXPECT_EQ(Step(), Lines{"heard 1"});

    // Lost and back before a frame has run, so there is no silence to report and no return from
    // one either.
    ann.LoseSignal();
    ann.Join();
    EXPECT_EQ(Step(), Lines{}) << "back within the step";
    bob.token = ann.token;
    bob.Join();
    EXPECT_EQ(Step(), Lines{}) << "a second tab takes the seat over";
    // This page says goodbye, so only a disconnect follows when its grace runs out, and no silence
    // is told first.
    bob.Drop();
    EXPECT_EQ(OutlastGrace(), Lines{"disconnect 1, master 0 of 0"}) << "a page that closed";

    ann.Join();
    EXPECT_EQ(Step(), Lines{"connect 1, master 1 of 1"});
    ann.LoseSignal();
    // Going silent is told at once and the disconnect after the longer grace, each a single time.
    EXPECT_EQ(Step(int(PhoneService::kSilentGrace * 60) + 5), (Lines{"silent 1", "disconnect 1, master 0 of 0"}));
    ann.Join();
    EXPECT_EQ(Step(), Lines{"connect 1, master 1 of 1"}) << "a seat taken again, not a return";
}

TEST_F(PhoneServiceTest, AClosedPageIsToldAtOnceButItsReloadASecondTabOrASilenceAreNoClosedPage) {
    service.OnPageClosed.Add(this, [this](int device) { events.push_back(fmt::format("closed {}", device)); });
    ann.Join();
    Step();
    ann.Drop();
    EXPECT_EQ(Step(), Lines{"closed 1"});
    // A further second within the grace brings no second report.
    EXPECT_EQ(Step(60), Lines{});
    ann.Join();
    EXPECT_EQ(Step(), Lines{}) << "the reload";

    // Closed and reopened before a frame has run, so the reload is never seen as a closed page.
    ann.Drop();
    ann.Join();
    EXPECT_EQ(Step(), Lines{}) << "back within the step";
    bob.token = ann.token;
    bob.Join();
    EXPECT_EQ(Step(), Lines{}) << "a second tab takes the seat over";
    bob.LoseSignal();
    EXPECT_EQ(Step(), Lines{}) << "a silence";
    // Ends the silence first, so that the drop after it is that of a phone that was present.
    bob.Join();
    bob.Drop();
    // The closing is told at once, and the seat itself ends only after the grace.
    EXPECT_EQ(OutlastGrace(), (Lines{"closed 1", "disconnect 1, master 0 of 0"}));
}

TEST_F(PhoneServiceTest, AComebackToTheSameSeatWritesNothingAndATokenComesBackOnlySoOften) {
    ann.Join();
    Step(2);
    // Joining writes the new player on the store's own thread. Waiting keeps that write out of the
    // count that starts below.
    service.Store().WaitForWrites();
    sqlite3* counter = nullptr;
    sqlite3_open(file.c_str(), &counter);
    // Triggers belong to the file and not to a connection, so they also fire for the store's
    // writes. Each row changed in the players' table adds one to `writes`.
    sqlite3_exec(counter, R"(
        CREATE TABLE writes (n);
        CREATE TRIGGER inserted AFTER INSERT ON players BEGIN INSERT INTO writes VALUES (1); END;
        CREATE TRIGGER updated AFTER UPDATE ON players BEGIN INSERT INTO writes VALUES (1); END;
        CREATE TRIGGER deleted AFTER DELETE ON players BEGIN INSERT INTO writes VALUES (1); END;)",
                 {}, {}, {});
    const auto writes = [&] {
        // Without the wait, a write still on its way would be missed, and a count of 0 would prove
        // nothing.
        service.Store().WaitForWrites();
        int count = 0;
        sqlite3_exec(
            counter, "SELECT count(*) FROM writes",
            [](void* into, int, char** values, char**) {
                *static_cast<int*>(into) = std::atoi(values[0]);
                // Zero tells SQLite to go on; anything else would abort the query.
                return 0;
            },
            &count, nullptr);
        return count;
    };

    for (int reload = 0; reload < 3; ++reload) {
        ann.Drop();
        ann.Join();
        Step();
        // The reloads are a second apart because a token may come back only so often.
        RunSeconds(1);
    }
    EXPECT_TRUE(ann.IsSeated());
    EXPECT_EQ(writes(), 0) << "a reload changes nothing that is stored";
    ann.Drop();
    // Past the grace the seat is really gone, so the next join is a new visit and is written once.
    OutlastGrace();
    ann.Join();
    Step();
    EXPECT_EQ(writes(), 1) << "a seat taken again is a visit";

    // One token from 16 sockets at once, again each frame for 10 s.
    int welcomed = 0;
    // That makes 9600 tries. Each socket that is welcomed takes the seat from the one before it.
    for (int frame = 0; frame < 600; ++frame) {
        std::deque<ScriptedPhone> sockets;
        for (int i = 0; i < 16; ++i) {
            ScriptedPhone& socket = sockets.emplace_back("Ann");
            socket.token = ann.token;
            socket.Join();
        }
        RunFrames(1);
        for (const ScriptedPhone& socket : sockets) welcomed += !socket.LatestPacket("welcome").IsNull();
    }
    EXPECT_LE(welcomed, 5 + 10 + 1);
    EXPECT_GE(welcomed, 10) << "it still comes back, only not at once";
    // Still the one write from before: taking over a seat that is held stores nothing, however
    // often it happens.
    EXPECT_EQ(writes(), 1);
    sqlite3_close(counter);
}

TEST_F(PhoneServiceTest, AClaimHogTakesItsTurnsAndRealClaimsGetTheirs) {
    constexpr int kReal = 5;
    std::deque<ScriptedPhone> saved;
    // One more than the real claimants. Saved0 is for the hog, and Saved1 to Saved5 are claimed by
    // their own phones.
    for (int i = 0; i <= kReal; ++i) saved.emplace_back(fmt::format("Saved{}", i)).Join();
    Step();
    // Empties the seats, since a player can be claimed only while absent.
    Restart();
    const auto idOf = [&](int i) {
        return std::ranges::find(service.Store().Players(), saved[i].nickname, &SavedPlayer::nickname)->id;
    };
    ScriptedPhone hog{"Hog"};
    EnterLobby(hog);
    std::deque<ScriptedPhone> real;
    // A time of 0 means that it has not happened yet.
    std::vector<double> claimedAt(kReal), seatedAt(kReal);
    std::string shown;
    double shownAt = 0;
    int hogShown = 0;
    for (int frame = 0; frame < 70 * 60; ++frame) {
        const double now = Time::PreciseRealNow();
        // The hog claims again in every frame; the others come every 12 s, each for a saved player of its own.
        hog.SendText(Packet("claim", {{"player", idOf(0)}}));
        // True at 1, 13, 25, 37 and 49 seconds, which leaves the last claim plenty of time within
        // the 70.
        if (frame % (12 * 60) == 60 && std::ssize(real) < kReal) {
            EnterLobby(real.emplace_back(fmt::format("Real{}", real.size())));
            // The phone has been added already, so the size is 1 for the first, and it claims
            // Saved1.
            real.back().SendText(Packet("claim", {{"player", idOf(int(real.size()))}}));
            claimedAt[real.size() - 1] = now;
        }
        // The host takes a second to answer: No to the hog, Yes to the others.
        const std::string asked = service.ClaimedNickname();
        // A new name on the screen starts the host's second of thinking and, if it is the hog's,
        // counts as one of its turns.
        if (asked != shown) {
            hogShown += asked == "Saved0";
            shown = asked;
            shownAt = now;
        } else if (!asked.empty() && now - shownAt >= 1) {
            service.AnswerClaim(asked != "Saved0");
            // Forgotten after the answer, so that the same name asked for again counts as a new
            // turn.
            shown.clear();
        }
        RunFrames(1);
        for (int i = 0; i < std::ssize(real); ++i) {
            if (real[i].IsSeated() && !seatedAt[i]) seatedAt[i] = Time::PreciseRealNow();
        }
    }
    for (int i = 0; i < kReal; ++i) {
        ASSERT_GT(seatedAt[i], 0) << "real claim " << i << " was kept out";
        // The host needs a second for this claim and perhaps another for a turn of the hog's
        // before it; the rest is slack.
        EXPECT_LT(seatedAt[i] - claimedAt[i], 4) << "real claim " << i;
        const std::string claimed = fmt::format("Saved{}", i + 1);
        EXPECT_EQ(real[i].LatestPacket("welcome")["nickname"].AsText(), claimed) << "real claim " << i;
        EXPECT_EQ(service.Nickname(real[i].Device()), claimed) << "real claim " << i;
    }
    // The five waits add up to 62 seconds, so about six turns fit into the 70, and the bound
    // leaves one to spare.
    EXPECT_LE(hogShown, 7) << "2, 4, 8, 16 and 32 s between its turns";
    EXPECT_FALSE(hog.IsSeated());
}

TEST_F(PhoneServiceTest, AGrantedClaimSeatsItsOwnPhoneAsThePlayerItClaimedAndNoOtherClaimant) {
    ann.Join();
    bob.Join();
    Step();
    Restart();
    // Looked up after the restart, in the store that now answers the claims.
    const auto idOf = [&](std::string_view nickname) { return service.Store().FindByName(nickname)->id; };
    ScriptedPhone first{"First"}, second{"Second"};
    EnterLobby(first);
    EnterLobby(second);
    Say(first, "claim", {{"player", idOf("Ann")}});
    Say(second, "claim", {{"player", idOf("Bob")}});
    ASSERT_EQ(service.ClaimedNickname(), "Ann");
    // The claim shown to the host is not among those waiting, so the count is 1 and not 2.
    ASSERT_EQ(service.ClaimsWaiting(), 1);

    // The answer names nobody: it applies to the claim on the screen, and only that phone may gain
    // by it.
    service.AnswerClaim(true);
    Step();
    ASSERT_TRUE(first.IsSeated());
    EXPECT_EQ(first.LatestPacket("welcome")["nickname"].AsText(), "Ann");
    EXPECT_EQ(service.Nickname(first.Device()), "Ann");
    EXPECT_FALSE(second.IsSeated()) << "its claim waits for the host";
    EXPECT_EQ(service.ClaimedNickname(), "Bob");
}

TEST_F(PhoneServiceTest, AGrantedClaimWhoseNewTokenCannotBeWrittenIsRefusedAndTheFormerTokenWorksOn) {
    Lines warnings;
    service.OnStoreFailed.Add(this, [&](const std::string& sentence) { warnings.push_back(sentence); });
    ann.Join();
    Step();
    Restart();
    EnterLobby(bob);
    Say(bob, "claim", {{"player", service.Store().FindByName("Ann")->id}});
    ASSERT_EQ(service.ClaimedNickname(), "Ann");
    // From now on each update of a player fails, so the new token cannot reach the disk. Reading
    // still works, and so did the claim itself.
    RunOn(file, "CREATE TRIGGER jam BEFORE UPDATE ON players BEGIN SELECT RAISE(FAIL, 'jammed'); END");
    service.AnswerClaim(true);
    // The write is tried on another thread, and its failure comes back in a later frame.
    Step(2);
    EXPECT_FALSE(bob.IsSeated());
    EXPECT_EQ(bob.LatestPacket("refused")["reason"], Json("claim"));
    EXPECT_EQ(bob.LatestPacket("notice")["text"],
              Json("The game could not save: the players' file refused the change."));
    // The host is told the player's name, while the phone gets the general sentence above.
    EXPECT_EQ(warnings,
              Lines{"Ann was not handed over, as the game could not save: the players' file refused the change."});

    RunOn(file, "DROP TRIGGER jam");
    // The claimant was refused before the new token replaced the old one, so Ann's phone still
    // matches what is stored.
    ann.Join();
    Step();
    EXPECT_TRUE(ann.IsSeated()) << "the former token works on";
}

TEST_F(PhoneServiceTest, AClaimantWhosePlayerIsDroppedForRoomBeforeItsTokenIsWrittenIsRefused) {
    ann.Join();
    Step();
    // Ann stored nothing, so that once nobody holds her the store may drop her for room.
    service.Open({.playersFile = file, .repeatable = false});
    RunFrames(2);
    // Ann alone fills the store now, so the next new player can be taken in only by dropping
    // somebody.
    service.Store().capacity = 1;
    EnterLobby(bob);
    Say(bob, "claim", {{"player", service.Store().FindByName("Ann")->id}});
    ASSERT_EQ(service.ClaimedNickname(), "Ann");
    ScriptedPhone carl{"Carl"};
    {
        const HeldFile held(file);  // the new token waits for the disk meanwhile
        service.AnswerClaim(true);
        Step();
        // The newcomer needs room while Bob's grant is still waiting. The store decides this in
        // memory, so the locked file does not delay it.
        carl.Join();
        Step();
        ASSERT_FALSE(service.Store().FindByName("Ann")) << "dropped for the newcomer";
    }
    // Each frame here also takes a little real time. Frames alone might all pass before the other
    // thread has written anything.
    const auto runUntil = [](const std::function<bool()>& done) {
        return RunUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the store writes on its own thread
            return done();
        });
    };
    // The lock ended with the block above, so the waiting writes can go ahead. Bob's token now has
    // no player to belong to, and he must hear so instead of waiting on.
    ASSERT_TRUE(runUntil([&] { return bob.IsSeated() || !bob.LatestPacket("refused").IsNull(); }))
        << "the claimant was never answered";
    EXPECT_FALSE(bob.IsSeated());
    EXPECT_EQ(bob.LatestPacket("refused")["reason"], Json("claim"));
    EXPECT_TRUE(runUntil([&] { return carl.IsSeated(); }));
}

TEST_F(PhoneServiceTest, PlacesPromisedToPhonesThatWaitForTheDiskAreTakenAlready) {
    const struct {
        int seated, addresses;  // spread over the addresses in turn
        std::string_view refusal;
    } cases[] = {
        {5, 1, "crowded"},  // with the one that waits, as many from the address as it may have
        {15, 4, "full"},    // with the one that waits, as many as the room takes
    };
    for (const auto& [seated, addresses, refusal] : cases) {
        // The disk takes its time, and frames go on meanwhile.
        service.Open({.playersFile = file, .repeatable = false});
        const auto runUntil = [](const std::function<bool()>& done) {
            return RunUntil([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            });
        };
        // Fifteen phones over 4 addresses put 4 at the first. With the late one and the returning
        // one it would hold 6, which an address may have, so the refusal in the second case is due
        // to the room.
        const auto addressOf = [&](int i) { return fmt::format("10.5.{}.{}", seated, i % addresses); };
        const auto join = [&](ScriptedPhone& phone, int i) {
            phone.Dial(addressOf(i));
            // A phone with a token comes back by it alone. One without registers in the same go,
            // without waiting for the answer to its code.
            phone.SendText(Packet("hello", {{"code", service.RoomCode()}, {"token", phone.token}}));
            if (phone.token.empty()) phone.SendText(Packet("register", {{"nickname", phone.nickname}}));
        };
        ScriptedPhone away{fmt::format("Away{}", seated)}, late{fmt::format("Late{}", seated)};
        join(away, 0);
        ASSERT_TRUE(runUntil([&] { return away.IsSeated(); }));
        // Leaves this phone with a token but no seat, so that it later competes for a place like a
        // newcomer.
        away.Drop();
        OutlastGrace();
        std::deque<ScriptedPhone> phones;
        for (int i = 0; i < seated; ++i) join(phones.emplace_back(fmt::format("P{}x{}", seated, i)), i);
        ASSERT_TRUE(runUntil([&] { return std::ranges::all_of(phones, &ScriptedPhone::IsSeated); }));
        // All earlier writes are finished before the file is locked, so the late phone's record is
        // the one that waits.
        service.Store().WaitForWrites();

        {
            const HeldFile held(file);
            join(late, 0);
            RunFrames(2);
            ASSERT_FALSE(late.IsSeated()) << "its welcome waits for the disk";
            // Neither seated nor refused: the place is promised, and only the record on the disk
            // is still missing.
            ASSERT_TRUE(late.LatestPacket("refused").IsNull());
            // Counting seats alone, this phone would fit, with one place left. It must be refused,
            // or two phones would be given the same place.
            join(away, 0);
            RunFrames(2);
            EXPECT_EQ(away.LatestPacket("refused")["reason"].AsText(), refusal) << "its place is promised";
        }
        EXPECT_TRUE(runUntil([&] { return late.IsSeated(); }));
        EXPECT_FALSE(away.IsSeated());
        // The late phone got the promised place, and nobody beyond it was let in.
        EXPECT_EQ(std::ssize(service.ControllerIds()), seated + 1);
    }
}

TEST_F(PhoneServiceTest, NicknamesAreCleanedAndUnique) {
    bob.Join();
    EnterLobby(ann);
    // Cleaning leaves nothing of this one, which is a different refusal from a name in use.
    EXPECT_EQ(Say(ann, "register", {{"nickname", " \n "}}), "nickname");
    EXPECT_EQ(Say(ann, "register", {{"nickname", "bOB "}}), "taken");
    Say(ann, "register", {{"nickname", " Zo\në ééééééééééééééééé"}});
    // Cut at sixteen characters: "Zoë " takes four and leaves twelve for the rest. The line break
    // is gone.
    EXPECT_EQ(service.Nickname(ann.Device()), "Zoë éééééééééééé");
}

TEST_F(PhoneServiceTest, ANameIsSeatedOnlyIfTheBigScreenCanDrawEachOfItsCharacters) {
    const struct {
        const char* wanted;
        const char* refusal;
    } cases[] = {
        {"Ann\U0001F970", "characters"},  // an emoji that no font has
        {"\U000F0001Cy", "characters"},   // private use
        {"小明", ""},
        {"ゆき🚀", ""},
        {"김민준", ""},
    };
    std::deque<ScriptedPhone> phones;
    for (const auto& [wanted, refusal] : cases) {
        ScriptedPhone& phone = phones.emplace_back(wanted);
        EnterLobby(phone);
        EXPECT_EQ(Say(phone, "register", {{"nickname", wanted}}), refusal) << wanted;
        // A refused phone has no seat, and so no nickname is known for it.
        EXPECT_EQ(service.Nickname(phone.Device()), *refusal ? "" : wanted) << wanted;
    }
    // The three admitted names are stored, and the two refused ones leave no record.
    EXPECT_EQ(service.Store().Players().size(), 3u);
}

TEST_F(PhoneServiceTest, ANameThatPosesAsAnotherOrShowsNothingIsRefused) {
    bob.Join();
    const struct {
        std::string_view wanted, refusal;  // none: admitted under that name
    } cases[] = {
        {"Bοb", "taken"},  // a Greek omicron
        {"ΒΟΒ", "taken"},  // Greek capitals
        {"\u0301\u0308", "nickname"},
        {" \u20DD\u200B ", "nickname"},
        {"\u3164\uFE0F", "nickname"},
        {"李小龍", ""},
        {"😀", ""},
        {"ẞen", ""},
        {"ßEN", "taken"},
    };
    std::deque<ScriptedPhone> guests;
    // The order of the rows matters: "ßEN" is taken only because "ẞen" was admitted just before
    // it.
    for (const auto& [wanted, refusal] : cases) {
        ScriptedPhone& guest = guests.emplace_back("Guest");
        EnterLobby(guest);
        EXPECT_EQ(Say(guest, "register", {{"nickname", std::string(wanted)}}), refusal) << wanted;
        if (refusal.empty()) {
            EXPECT_EQ(service.Nickname(guest.Device()), wanted);
        }
    }
}

TEST_F(PhoneServiceTest, AClaimNeedsAnAbsentPlayerAndTheHostAndRevokesTheOldToken) {
    ann.Join();
    Step();
    const std::string uid = service.Uid(1);
    const std::int64_t annId = service.Store().Find(uid)->id;
    ann.Drop();
    EnterLobby(bob);
    // Ann's page is closed, but her seat is still held, so she must be neither offered nor
    // claimable. Otherwise a reload could cost her the player.
    EXPECT_TRUE(bob.LatestPacket("choose")["players"].Items().empty());
    EXPECT_EQ(Say(bob, "claim", {{"player", annId}}), "claim") << "still in grace";
    OutlastGrace();

    // First the host says No and then Yes to the same claim, which shows that a refusal does not
    // spoil a later try.
    for (const bool granted : {false, true}) {
        Say(bob, "claim", {{"player", annId}});
        EXPECT_EQ(service.ClaimedNickname(), "Ann");
        // The claim alone gives nothing; the phone stays in the lobby until the host has answered.
        EXPECT_FALSE(bob.IsSeated());
        service.AnswerClaim(granted);
        Step();
        EXPECT_EQ(bob.IsSeated(), granted);
        RunSeconds(2.1f);  // a refused phone waits before it may claim again
    }
    ScriptedPhone carl("Carl");
    EnterLobby(carl);
    EXPECT_EQ(Say(carl, "register", {{"nickname", "ann"}}), "taken") << "a claimed player keeps its name";
    Restart();
    // The old phone comes first after the restart, when no seat is in its way. It is turned away
    // because its token no longer matches the stored one.
    ann.Join();
    bob.Join();
    Step();
    EXPECT_FALSE(ann.IsSeated());
    EXPECT_EQ(service.Uid(bob.Device()), uid);
}

TEST_F(PhoneServiceTest, AGrantedClaimTurnsTheFormerPhoneAwayAtOnceAndTheClaimantKeepsItsSeat) {
    ann.Join();
    Step();
    const std::string uid = service.Uid(1);
    ann.Drop();
    OutlastGrace();
    EnterLobby(bob);
    Say(bob, "claim", {{"player", service.Store().Find(uid)->id}});
    service.AnswerClaim(true);
    Step();
    ASSERT_TRUE(bob.IsSeated());

    Lines told;
    // Notes the kinds of packets in the order they arrive, so that an extra one, such as a
    // short-lived welcome, would show.
    ann.onPacket = [&](const Json& packet) { told.push_back(packet["type"].AsText()); };
    ann.Join();  // the former phone, with the token it was given and the code, as its page comes back
    Step();
    EXPECT_FALSE(ann.IsSeated());
    EXPECT_EQ(told, (Lines{"greeting", "choose"})) << "a newcomer in the lobby";
    EXPECT_TRUE(bob.IsSeated());
    // The claimant never heard that another phone had taken its seat, not even for a moment.
    EXPECT_TRUE(bob.LatestPacket("replaced").IsNull());
    EXPECT_EQ(service.Uid(bob.Device()), uid);
}

TEST_F(PhoneServiceTest, TheStoreIsNeverFullAndDropsOnlyWhomNobodyWouldMiss) {
    const auto namesIn = [](const auto& players) {
        Lines names;
        for (const SavedPlayer& player : players) names.push_back(player.nickname);
        return names;
    };
    const auto namesOnTheDisk = [&] {
        Lines names;
        sqlite3* reader = nullptr;
        sqlite3_open(file.c_str(), &reader);
        sqlite3_exec(
            reader, "SELECT nickname FROM players ORDER BY rowid",
            [](void* into, int, char** values, char**) {
                static_cast<Lines*>(into)->push_back(values[0]);
                return 0;
            },
            &names, nullptr);
        sqlite3_close(reader);
        return names;
    };
    ScriptedPhone rich{"Rich"}, carl{"Carl"};
    std::deque<ScriptedPhone> junk;
    // Stored progress is what protects a player from being dropped, even while absent.
    rich.SeedProgress("{}");
    for (int i = 0; i < 5; ++i) {
        junk.emplace_back(fmt::format("Junk{}", i)).Join();
        Step();
        // Gone without having stored anything, so these are the players who may be dropped.
        junk.back().Drop();
    }
    // Ends the seats of this run, which would otherwise protect the junk players too.
    Restart();
    service.Store().capacity = 4;

    ann.Join();
    Step();
    // Six are stored and Ann is a seventh. To get down to 4, the store drops Junk0 to Junk2 and
    // keeps Rich for his progress.
    EXPECT_EQ(namesIn(service.Store().Players()), (Lines{"Rich", "Junk3", "Junk4", "Ann"})) << "the oldest go first";
    // Comes back before the others need room, so its seat protects it and Junk4 is the only one
    // left to drop.
    junk[3].Join();
    bob.Join();
    carl.Join();
    Step();
    // Four stored and two more make 6, and dropping Junk4 leaves 5. That is over the capacity of
    // 4, but nobody else can go, and the newcomers are not turned away.
    const Lines kept{"Rich", "Junk3", "Ann", "Bob", "Carl"};
    EXPECT_EQ(namesIn(service.Store().Players()), kept) << "beyond those with progress or a seat it grows";
    service.Store().WaitForWrites();
    EXPECT_EQ(namesOnTheDisk(), kept);
    EXPECT_EQ(service.Nickname(ann.Device()), "Ann");
    EXPECT_TRUE(junk[3].IsSeated() && bob.IsSeated() && carl.IsSeated());
}

TEST_F(PhoneServiceTest, GuestsWhoRegisterAndLeaveCannotGrowTheStoreInOneRun) {
    // Room for Ann, who has progress, Bob, who is seated, and a single guest.
    service.Store().capacity = 3;
    ann.SeedProgress("{}");
    ann.Join();
    bob.Join();
    Step();
    std::deque<ScriptedPhone> guests;
    int firstGuest = 0;
    for (int i = 0; i < 6; ++i) {
        guests.emplace_back(fmt::format("Guest{}", i)).Join();
        Step();
        if (i == 0) firstGuest = guests.back().Device();
        guests.back().Drop();
        // Once the guest's seat has lapsed, nothing protects its record, and the next guest takes
        // its place in the store.
        OutlastGrace();
    }
    const PlayerStore& store = service.Store();
    EXPECT_EQ(store.Players().size(), 3u);
    EXPECT_TRUE(store.FindByName("ANN") && store.FindByName("Bob")) << "stored, and seated";
    EXPECT_TRUE(store.FindByName("Guest5"));
    EXPECT_FALSE(store.FindByName("Guest4"));
    // The store has dropped this guest long ago, but the game may still show the name of a device
    // that played in this run.
    EXPECT_EQ(service.Nickname(firstGuest), "Guest0") << "a seat of the run keeps its record";

    // A new phone without a token, which therefore has to register the name and cannot just return
    // to it.
    ScriptedPhone again{"Guest0"};
    again.Join();
    Step();
    EXPECT_TRUE(again.IsSeated()) << "the name is free again";
    service.Store().WaitForWrites();
    // Read from the file by a second store, which proves that the drops reached the disk and not
    // only the memory.
    EXPECT_EQ(PlayerStore(file).Players().size(), 3u);
}

TEST_F(PhoneServiceTest, ANewPhoneIsOfferedTheFewWhoPlayedHereLast) {
    // The names in the order in which the lobby packet lists them, since the order is part of what
    // is tested.
    const auto offered = [&](ScriptedPhone& phone) {
        EnterLobby(phone);
        Lines names;
        for (const Json& player : phone.LatestPacket("choose")["players"].Items()) {
            names.push_back(player["nickname"].AsText());
        }
        return names;
    };
    std::deque<ScriptedPhone> earlier;
    for (int i = 0; i < 10; ++i) {
        earlier.emplace_back(fmt::format("P{}", i)).Join();
        Step();
    }
    earlier[2].Drop();
    OutlastGrace();
    // A new visit after the grace, which makes P2 the latest of the ten.
    earlier[2].Join();
    Step();
    Restart();

    ann.Join();
    Step();
    // Eight are offered, the latest first. That leaves out P1 and P0, and Ann too, as she is
    // seated.
    EXPECT_EQ(offered(bob), (Lines{"P2", "P9", "P8", "P7", "P6", "P5", "P4", "P3"}));
    ann.Drop();
    // With P5 seated and Ann gone, Ann heads the list and P5 is missing from it. The rest move up,
    // and P3 is still the eighth.
    earlier[5].Join();
    OutlastGrace();
    ScriptedPhone carl{"Carl"};
    EXPECT_EQ(offered(carl), (Lines{"Ann", "P2", "P9", "P8", "P7", "P6", "P4", "P3"}));
}

TEST_F(PhoneServiceTest, DataSurvivesARestartAndTheTokenIsNotOnTheDisk) {
    ann.Join();
    Step();
    const std::string uid = service.Uid(1);
    EXPECT_EQ(Load(uid), Json::Object()) << "a new player is left out of the answer";
    service.StorePersistentData("user_data", "rich", uid);
    EXPECT_EQ(Step(), Lines{"stored"});

    // Lets go of the file before its bytes are read.
    service.Open({});
    EXPECT_FALSE(Contains(Files::Read(file).value(), ann.token));
    Restart();
    // The token in the phone still finds the player, so what is stored must suffice to recognise
    // it without containing it.
    ann.Join();
    Step();
    EXPECT_EQ(Load(service.Uid(ann.Device()))[uid]["user_data"], Json("rich"));
}

TEST_F(PhoneServiceTest, ADamagedRowIsSetAsideAndItsPhoneIsTold) {
    const auto query = [&](const std::string& sql) {
        Lines rows;
        sqlite3* database = nullptr;
        sqlite3_open(file.c_str(), &database);
        sqlite3_exec(
            database, sql.c_str(),
            [](void* into, int, char** values, char**) {
                // SQLite hands over a null pointer for NULL, from which no string can be made.
                static_cast<Lines*>(into)->push_back(values[0] ? values[0] : "NULL");
                return 0;
            },
            &rows, nullptr);
        sqlite3_close(database);
        return rows;
    };
    Lines warnings;
    service.OnStoreFailed.Add(this, [&](const std::string& sentence) { warnings.push_back(sentence); });
    // Each row gives the value as an SQL expression and the bytes that must be found set aside
    // afterwards.
    const struct {
        const char* sql;
        std::string_view kept;
    } damages[] = {
        {"'{\"user_data\": '", "{\"user_data\": "},  // cut short
        {"'[1]'", "[1]"},                            // no object
        {"'nul'", "nul"},                            // no JSON
        {"x'ff'", "\xff"},                           // no text
    };
    std::deque<ScriptedPhone> hurt;
    for (std::size_t i = 0; i < std::size(damages); ++i) hurt.emplace_back(fmt::format("Hurt{}", i)).Join();
    ann.Join();
    Step(2);
    service.StorePersistentData("user_data", "rich", service.Uid(ann.Device()));
    Step();
    // The damage is done while the service does not have the file open, as it would be between two
    // runs.
    service.Open({});
    Lines kept;
    for (std::size_t i = 0; i < std::size(damages); ++i) {
        query(fmt::format("UPDATE players SET data = {} WHERE nickname = 'Hurt{}'", damages[i].sql, i));
        kept.emplace_back(damages[i].kept);
    }

    Restart();
    ann.Join();
    // Only one of the four damaged players comes, so the single warning below must be his.
    hurt[1].Join();
    Step();
    EXPECT_TRUE(ann.IsSeated() && hurt[1].IsSeated());
    EXPECT_TRUE(ann.LatestPacket("notice").IsNull());
    EXPECT_EQ(hurt[1].LatestPacket("notice")["text"],
              Json("Your saved progress could not be read, so you start afresh."));
    EXPECT_EQ(warnings, Lines{"The progress of Hurt1 could not be read; it is kept aside in the players' file."});
    EXPECT_EQ(Load(service.Uid(ann.Device()))[service.Uid(ann.Device())]["user_data"], Json("rich"));
    service.Store().WaitForWrites();
    // All four rows are set aside already, although three of the players have not come back yet.
    // Setting aside goes with opening the file, while the warning waits for the player.
    EXPECT_EQ(query("SELECT data FROM unreadable_players ORDER BY rowid"), kept) << "kept as they were";

    Restart();
    for (ScriptedPhone& phone : hurt) phone.Join();
    Step();
    // Three more warnings join the first. Hurt1 comes again too but is not told twice, since his
    // row was replaced by a readable one.
    EXPECT_EQ(warnings.size(), 4u) << "each told once";
    for (ScriptedPhone& phone : hurt) EXPECT_TRUE(phone.IsSeated());
}

TEST_F(PhoneServiceTest, TheGreetingTellsARestartFromAReconnect) {
    // Dials again each time, so that the greeting read is that of a new connection.
    const auto greetedRoom = [&] {
        ann.Dial();
        Step();
        return ann.LatestPacket("greeting")["room"].AsText();
    };
    const std::string first = greetedRoom();
    EXPECT_GE(first.size(), 8u);
    EXPECT_EQ(greetedRoom(), first);
    Restart();
    // The players' file is the same, so the room's name must come from the run and not from what
    // is stored.
    EXPECT_NE(greetedRoom(), first);
}

TEST_F(PhoneServiceTest, AFailedWriteIsShownAndNeverReportedAsStored) {
    ann.Join();
    Step(2);
    sqlite3* saboteur = nullptr;
    sqlite3_open(file.c_str(), &saboteur);
    // Updates fail from here on, but Ann's record was inserted before, so it is her progress that
    // cannot be saved.
    sqlite3_exec(saboteur, "CREATE TRIGGER jam BEFORE UPDATE ON players BEGIN SELECT RAISE(FAIL, 'disk full'); END", {},
                 {}, {});
    sqlite3_close(saboteur);

    service.StorePersistentData("user_data", "rich", service.Uid(1));
    // No "stored" event may follow, or the game would take the progress for saved.
    EXPECT_EQ(Step(2), Lines{});
    EXPECT_EQ(CountLogged("The progress of Ann could not be saved: the players' file refused the change."), 1);
    EXPECT_EQ(CountLogged("disk full"), 1) << "what the database said goes to the log";
    EXPECT_EQ(ann.LatestPacket("notice")["text"],
              Json("The game could not save: the players' file refused the change."));

    // A file of the right name but with contents SQLite cannot open as a database.
    Files::WriteSafely(ScratchFolder() / "junk", std::string(4096, 'x'));
    service.Open({.playersFile = ScratchFolder() / "junk"});
    EXPECT_TRUE(service.Store().Players().empty()) << "a file that is no database is kept aside";
    // Here "junk" is used as a folder but is a file, so no database can be made below it, and
    // there is nothing to set aside.
    EXPECT_THROW(service.Open({.playersFile = ScratchFolder() / "junk" / "Players.sqlite"}), std::runtime_error)
        << "but a folder that cannot hold a file stops the game";
}

}  // namespace
}  // namespace palisk::test
