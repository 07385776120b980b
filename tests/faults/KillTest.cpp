#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "controller/players/zAirConsole.h"
#include "controller/profile/User.h"
#include "engine/assets/Files.h"
#include "engine/core/Log.h"
#include "framework/settings/Settings.h"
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

/// One run of the game, in a process of its own.
class DoomedGame {
public:
    DoomedGame() {
        int ends[2];
        if (pipe(ends) != 0 || (process = fork()) < 0) throw std::runtime_error("cannot start a process");
        close(ends[process == 0 ? 0 : 1]);
        if (process == 0) SaveUntilKilled(ends[1]);
        reports = ends[0];
    }
    ~DoomedGame() {
        kill(process, SIGKILL);
        waitpid(process, nullptr, 0);
        close(reports);
    }

    /// Notes the numbers reported up to the next report of another kind, which it gives; nothing at the process's end.
    std::optional<Report::Kind> Listen(Numbers& numbers) const {
        for (Report report; read(reports, &report, sizeof report) == sizeof report;) {
            if (report.kind >= std::ssize(numbers)) return report.kind;
            numbers[report.kind] = report.number;
        }
        return std::nullopt;
    }

    void KillSoon() const {
        std::this_thread::sleep_for(std::chrono::microseconds(std::random_device()() % kLongestLife));
        kill(process, SIGKILL);
    }

private:
    pid_t process = 0;
    int reports = -1;
};

TEST(Kills, EverySaveReportedStoredIsThereAtTheNextStart) {
    Numbers stored{};
    // Until enough has been saved too, as a slow disk may let no save finish in a life.
    for (int kills = 0; kills <= kKills || std::ranges::min(stored) == 0; ++kills) {
        Numbers found{};
        {
            // First a kill while it opens the files, and recovers from the kill before.
            const DoomedGame starting;
            ASSERT_EQ(starting.Listen(found), Report::Opening);
            starting.KillSoon();
        }
        const DoomedGame game;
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
