#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "controller/players/zAirConsoleUserProgressData.h"
#include "engine/core/Serialization.h"
#include "phones/ScriptedPhone.h"
#include "service/PhoneService.h"
#include "service/players/PlayerStore.h"
#include "support/GameFixture.h"

namespace palisk::test {
namespace {

constexpr std::string_view kWeapon = "VSSVintorez";  // for sale at 1000, all that a new player has
constexpr int kLongestWait = 2000;                   // microseconds between "Owned" and the kill

bool ShowsOwned(const ScriptedPhone& phone) {
    const Json weapons = phone.LatestJson("updateWeapons");
    for (const Json& weapon : weapons["data"].Items()) {
        if (weapon["name"].AsText() == kWeapon) return weapon["bought"].AsBool();
    }
    return false;
}

/// Walks a new player through the menu into the team set-up, buys the weapon and says so once the phone shows it
/// owned; then plays on until it is killed.
[[noreturn]] void BuyUntilKilled(int pipe, const std::filesystem::path& players) {
    try {
        BootGame("sniper",
                 [&](GameHelpersData&) { PhoneService::Get().Open({.playersFile = players, .repeatable = false}); });
        ScriptedPhone phone("Ann");
        phone.token = "token";
        PhoneService::Get().Store().Add("Ann", phone.token);
        phone.Join();
        const std::map<std::string, std::string> answers{{"Menu", "normal"},
                                                         {"Missions", ""},
                                                         {"Positions", "1"},
                                                         {"Operators", "Carmine"},
                                                         {"PrimaryWeapons", std::string(kWeapon)}};
        int frame = 0;
        const bool bought = RunUntil([&] {
            if (ShowsOwned(phone)) return true;
            const auto answer = answers.find(phone.View());
            if (++frame % 20 == 0 && answer != answers.end()) phone.Choose("submit", answer->second);
            return false;
        });
        const char owned = bought ? 'y' : 'n';
        if (write(pipe, &owned, 1) != 1 || !bought) _exit(1);
        for (;;) RunFrames(1);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
    }
    _exit(1);
}

TEST(Kills, APurchaseThatThePhoneShowsOwnedOutlivesAKillRightAfterIt) {
    const std::filesystem::path players = ScratchFolder() / "Players.sqlite";
    for (int round = 0; round < 3; ++round) {
        std::filesystem::remove(players);
        std::filesystem::remove(players.string() + "-wal");
        std::filesystem::remove(players.string() + "-shm");
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            close(ends[0]);
            BuyUntilKilled(ends[1], players);
        }
        close(ends[1]);
        char owned = 0;
        const bool told = read(ends[0], &owned, 1) == 1;
        if (round > 0) std::this_thread::sleep_for(std::chrono::microseconds(std::random_device()() % kLongestWait));
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
        close(ends[0]);
        ASSERT_TRUE(told && owned == 'y') << "the purchase was never shown";

        const PlayerStore store(players);
        ASSERT_EQ(store.Players().size(), 1u);
        zAirConsoleUserProgressData progress;
        ASSERT_TRUE(FromJsonText(store.Players().front().data["user_data"]["data"].AsText(), progress))
            << "round " << round << ": nothing stored";
        EXPECT_TRUE(progress.IsWeaponAvailable(kWeapon)) << "round " << round;
        EXPECT_EQ(progress.money, 0) << "round " << round;
    }
}

}  // namespace
}  // namespace palisk::test
