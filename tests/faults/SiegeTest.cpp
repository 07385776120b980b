/*
 * Besieges a running game's web server with junk connections and floods, then lets wire players
 * join through the same port. A listener on the service counts what arrives from each device, and
 * the waits read those counts to decide when the game has heard enough.
 */
#include "phones/Siege.h"

#include <gtest/gtest.h>

#include <deque>

#include "framework/flow/ChallengeData.h"
#include "phones/WirePlayer.h"
#include "service/PhoneService.h"
#include "service/transport/WebServer.h"
#include "support/GameFixture.h"

namespace palisk::test {
namespace {

constexpr int kPhones = 4;
constexpr int kMessages = 120;

TEST(Siege, PlayersJoinAndLoseNoMessage) {
    BootGame("kart", QuickStartOf("Challenge1"));
    PhoneService& service = PhoneService::Get();
    const Tracked listener;
    std::map<int, int> heard;  // by device
    // A device's count starts at 0 and rises by one a message, so a lost, repeated or reordered
    // message makes the numbers differ.
    service.OnMessage.Add(
        &listener, [&](int device, const Json& message) { EXPECT_EQ(message["count"].AsInt(), heard[device]++); });
    // The pause leaves the other threads their turn; game time is of no account here.
    const auto runUntil = [](const auto& condition) {
        return RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return condition();
            },
            300);
    };

    const WebServer server(service.GetInbox(), {}, "127.0.0.1", 0);
    const Siege siege(server.Port());
    ASSERT_TRUE(runUntil([&] { return siege.junk >= Siege::kJunkConnections && siege.floods > 1; }));
    // A deque builds each player in place and never moves the earlier ones as it grows.
    std::deque<WirePlayer> phones;
    for (int i = 0; i < kPhones; ++i) phones.emplace_back(server.Port(), service.RoomCode(), i);
    ASSERT_TRUE(runUntil([&] {
        return heard.size() == kPhones && Challenges::challengeData &&
               Challenges::challengeData->state == Challenges::States::Active;
    }));

    // Walks a copy, as `heard` goes on changing during the waits: a device that stood at 7 must
    // reach 127.
    for (const auto& [device, before] : std::map(heard))
        EXPECT_TRUE(runUntil([&, device = device, before = before] { return heard[device] >= before + kMessages; }));
    EXPECT_EQ(std::ssize(service.ControllerIds()), kPhones);
}

}  // namespace
}  // namespace palisk::test
