#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "controller/players/zAirConsole.h"
#include "controller/profile/User.h"
#include "engine/assets/Files.h"
#include "engine/core/Log.h"
#include "framework/settings/Settings.h"
#include "harness/ChildProcess.h"
#include "phones/ScriptedPhone.h"
#include "service/PhoneService.h"
#include "service/players/PlayerStore.h"
#include "support/GameFixture.h"

namespace palisk::test {
namespace {

constexpr int kKills = 10;
constexpr int kLongestLife = 60'000;  // microseconds

/// What the doomed game tells the test. The three kinds of save each hold a number that only rises.
struct Report {
    enum Kind { Progress, Profile, Options, Opening, Started, Trouble } kind;
    int number = 0;
};
using Numbers = std::array<int, Report::Options + 1>;

/// Reports that it is about to read, then the numbers that it found, then each save once it is said to be stored.
[[noreturn]] void SaveUntilKilled(int pipe) {
    const auto report = [pipe](Report what) {
        if (write(pipe, &what, sizeof what) != sizeof what) _exit(1);
    };
    try {
        report({Report::Opening});
        BootGame("sniper", [](GameHelpersData&) {
            PhoneService::Get().Open({.playersFile = ScratchFolder() / "Players.sqlite", .repeatable = false});
        });
        ScriptedPhone phone("Ann");
        phone.token = "token";
        if (!PhoneService::Get().Store().FindByToken(phone.token)) PhoneService::Get().Store().Add("Ann", phone.token);
        phone.Join();
        RunUntil([&] { return phone.Latest("updateMoney").has_value(); });

        const UserPtr player = zAirConsole::instance->connectedUsers.at(0);
        int& progress = player->data->xp;
        int& profile = User::statistics->kills;
        int options = std::atoi(Settings::settingsData.gameSpecifics.CheatText.c_str());
        for (const Report found :
             {Report{Report::Progress, progress}, {Report::Profile, profile}, {Report::Options, options}})
            report(found);
        report({Report::Started});

        int stored = progress;
        PhoneService::Get().OnPersistentDataStored.Add(player.get(), [&](const std::string&) {
            report({Report::Progress, ++stored});
        });
        while (Log::FaultCount() == 0 &&
               CountLogged("unreadable") + CountLogged("damaged") + CountLogged("ould not") == 0) {
            ++progress;
            player->SaveData();
            ++profile;
            User::Save();
            report({Report::Profile, profile});
            Settings::settingsData.gameSpecifics.CheatText = std::to_string(++options);
            Settings::Save(Settings::settingsData);
            report({Report::Options, options});
            RunFrames(1);
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
    }
    report({Report::Trouble});
    _exit(1);
}
[[maybe_unused]] const bool defined = DefineChild("SaveUntilKilled", SaveUntilKilled);

/// One run of the game, in a process of its own.
class DoomedGame {
public:
    /// Notes the numbers reported up to the next report of another kind, which it gives; nothing at the process's end.
    std::optional<Report::Kind> Listen(Numbers& numbers) const {
        for (Report report; read(process.Reports(), &report, sizeof report) == sizeof report;) {
            if (report.kind >= std::ssize(numbers)) return report.kind;
            numbers[report.kind] = report.number;
        }
        return std::nullopt;
    }

    void KillSoon() {
        std::this_thread::sleep_for(std::chrono::microseconds(std::random_device()() % kLongestLife));
        process.Kill();
    }

private:
    ChildProcess process{"SaveUntilKilled"};
};

TEST(Kills, EverySaveReportedStoredIsThereAtTheNextStart) {
    Numbers stored{};
    // Until enough has been saved too, as a slow disk may let no save finish in a life.
    for (int kills = 0; kills <= kKills || std::ranges::min(stored) == 0; ++kills) {
        Numbers found{};
        {
            // First a kill while it opens the files, and recovers from the kill before.
            DoomedGame starting;
            ASSERT_EQ(starting.Listen(found), Report::Opening);
            starting.KillSoon();
        }
        DoomedGame game;
        ASSERT_EQ(game.Listen(found), Report::Opening);
        ASSERT_EQ(game.Listen(found), Report::Started) << "after " << kills << " kills";
        for (std::size_t kind = 0; kind < found.size(); ++kind) ASSERT_GE(found[kind], stored[kind]) << "kind " << kind;
        stored = found;
        game.KillSoon();
        ASSERT_EQ(game.Listen(stored), std::nullopt);
    }
}

}  // namespace
}  // namespace palisk::test
