#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "engine/core/SceneObject.h"
#include "faults/SoonAfter.h"
#include "harness/ChildProcess.h"
#include "harness/Harness.h"
#include "phones/ScriptedPhone.h"
#include "service/PhoneService.h"
#include "service/ServiceLink.h"
#include "service/players/PlayerStore.h"
#include "service/transport/Connection.h"

namespace palisk::test {
namespace {

constexpr int kRandomRounds = 3;          // after the one that kills at once
constexpr std::size_t kTokenLength = 32;  // hexadecimal digits
constexpr int kSavesAhead = 4;            // of another player's progress, each waiting for the disk to take it

std::filesystem::path PlayersFile() { return ScratchFolder() / "Players.sqlite"; }

/// A new phone registers as Ann, or claims the Ann who is stored and whom the host hands over, just as another
/// player's progress is saved, as when a round pays out while a friend joins. Once the phone is welcomed it tells the
/// token that it was given, and the service runs on until it is killed.
[[noreturn]] void WelcomeUntilKilled(bool claim, int pipe) {
    SceneObject::Create("Link")->AddComponent<ServiceLink>();
    {
        PlayerStore store(PlayersFile());
        store.Add("Host", "host");
        if (claim) store.Add("Ann", "former");
    }
    PhoneService& service = PhoneService::Get();
    service.Open({.playersFile = PlayersFile(), .repeatable = false});
    const auto saveTheHost = [&] {
        PlayerStore& store = service.Store();
        for (int save = 0; save < kSavesAhead; ++save) {
            store.SetData(store.FindByToken("host")->uid, "user_data", Json(std::string(2000, char('a' + save))));
        }
    };
    ScriptedPhone phone("Ann");
    if (claim) {
        phone.Dial();
        phone.SendText(Packet("hello", {{"code", service.RoomCode()}}));
        if (!RunUntil([&] { return !phone.LatestPacket("choose").IsNull(); })) _exit(1);
        // Held here: a range over a member of a temporary would outlive the temporary.
        const Json offered = phone.LatestPacket("choose")["players"];
        for (const Json& player : offered.Items()) {
            if (player["nickname"].AsText() == "Ann") phone.SendText(Packet("claim", {{"player", player["id"]}}));
        }
        if (!RunUntil([&] { return !service.ClaimedNickname().empty(); })) _exit(1);
        saveTheHost();
        service.AnswerClaim(true);
    } else {
        phone.Join();
        saveTheHost();
    }
    // Frames run unpaced, and the welcome waits for the disk; it is told the moment it comes.
    const bool seated = RunUntil([&] {
        if (phone.IsSeated()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
    });
    if (!seated || phone.token.size() != kTokenLength) _exit(1);
    if (write(pipe, phone.token.data(), kTokenLength) != ssize_t(kTokenLength)) _exit(1);
    for (;;) RunFrames(1);
}
void RegisterUntilKilled(int pipe) { WelcomeUntilKilled(false, pipe); }
void ClaimUntilKilled(int pipe) { WelcomeUntilKilled(true, pipe); }
[[maybe_unused]] const bool definedRegister = DefineChild("RegisterUntilKilled", RegisterUntilKilled);
[[maybe_unused]] const bool definedClaim = DefineChild("ClaimUntilKilled", ClaimUntilKilled);

TEST(Kills, ANewPlayerOrAClaimThatAPhoneIsWelcomedToOutlivesAKillRightAfterIt) {
    for (const char* body : {"RegisterUntilKilled", "ClaimUntilKilled"}) {
        for (int round = 0; round <= kRandomRounds; ++round) {
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(PlayersFile().string() + suffix);
            ChildProcess game(body);
            std::string token(kTokenLength, '\0');
            const bool told = read(game.Reports(), token.data(), token.size()) == ssize_t(token.size());
            const int delay = KillSoonAfter(game, round, fmt::format("the welcome of {}", body));
            SCOPED_TRACE(fmt::format("{}, round {}, killed after {} microseconds", body, round, delay));
            ASSERT_TRUE(told) << "the phone was never welcomed";

            const PlayerStore store(PlayersFile());
            EXPECT_EQ(store.Players().size(), 2u);
            const SavedPlayer* ann = store.FindByToken(token);
            ASSERT_TRUE(ann) << "the token that the phone was given finds nobody after the restart";
            EXPECT_EQ(ann->nickname, "Ann");
        }
    }
}

}  // namespace
}  // namespace palisk::test
