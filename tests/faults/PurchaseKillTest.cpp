/*
 * Checks that a purchase is on the disk by the time the phone shows it. A child process plays a
 * new player up to the purchase, sends one byte through its pipe and plays on; the test kills it
 * shortly after that byte and then opens the players' file itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "controller/players/zAirConsoleUserProgressData.h"
#include "engine/core/Serialization.h"
#include "faults/Shop.h"
#include "faults/SoonAfter.h"
#include "harness/ChildProcess.h"
#include "phones/ScriptedPhone.h"
#include "service/PhoneService.h"
#include "service/players/PlayerStore.h"
#include "support/GameFixture.h"

namespace palisk::test {
namespace {

/// Walks a new player through the menu into the team set-up, buys the weapon and says so once the phone shows it
/// owned; then plays on until it is killed.
[[noreturn]] void BuyUntilKilled(int pipe) {
    const std::filesystem::path players = ScratchFolder() / "Players.sqlite";
    try {
        BootGame("sniper",
                 [&](GameHelpersData&) { PhoneService::Get().Open({.playersFile = players, .repeatable = false}); });
        ScriptedPhone phone("Ann");
        phone.token = "token";
        PhoneService::Get().Store().Add("Ann", phone.token);
        phone.Join();
        const bool bought = WalkToTheWeapons(phone, true);
        // 'n' tells the test that the walk ended without the purchase; a read that gets no byte
        // means that the child ended before it could tell.
        const char owned = bought ? 'y' : 'n';
        if (write(pipe, &owned, 1) != 1 || !bought) _exit(1);
        // Keeps the game at work, so that the kill meets it in mid-run and not after an orderly
        // end.
        for (;;) RunFrames(1);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
    }
    _exit(1);
}
[[maybe_unused]] const bool defined = DefineChild("BuyUntilKilled", BuyUntilKilled);

TEST(Kills, APurchaseThatThePhoneShowsOwnedOutlivesAKillRightAfterIt) {
    const std::filesystem::path players = ScratchFolder() / "Players.sqlite";
    for (int round = 0; round < 3; ++round) {
        std::filesystem::remove(players);
        // A killed game can leave these behind, and SQLite would take them as part of the next
        // round's file.
        std::filesystem::remove(players.string() + "-wal");
        std::filesystem::remove(players.string() + "-shm");
        ChildProcess game("BuyUntilKilled");
        char owned = 0;
        const bool told = read(game.Reports(), &owned, 1) == 1;
        // Comes before the assertion, so that the child is killed even when it never told of a
        // purchase.
        const int delay = KillSoonAfter(game, round, "the phone showed the purchase");
        SCOPED_TRACE(fmt::format("round {}, killed after {} microseconds", round, delay));
        ASSERT_TRUE(told && owned == 'y') << "the purchase was never shown";

        const PlayerStore store(players);
        ASSERT_EQ(store.Players().size(), 1u);
        zAirConsoleUserProgressData progress;
        ASSERT_TRUE(FromJsonText(store.Players().front().data["user_data"]["data"].AsText(), progress))
            << "round " << round << ": nothing stored";
        EXPECT_TRUE(progress.IsWeaponAvailable(kWeapon)) << "round " << round;
        // Checked along with the weapon, so that a file that has the one change without the other
        // fails.
        EXPECT_EQ(progress.money, 0) << "round " << round;
    }
}

}  // namespace
}  // namespace palisk::test
