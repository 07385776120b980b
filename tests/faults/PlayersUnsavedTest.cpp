#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/Text.h"
#include "faults/PlayersOnDisk.h"
#include "faults/RealGame.h"
#include "harness/ChildProcess.h"
#include "harness/Harness.h"
#include "harness/SmallDisk.h"
#include "phones/SteadyPhone.h"

namespace palisk::test {
namespace {

constexpr std::chrono::seconds kJoinPatience{30};
constexpr std::chrono::seconds kQuitPatience{30};

enum class Fault { Refusing, ReadOnly };

/// Starts the game on a players' file that cannot take a change as the fault has it, registers a phone, and quits.
/// Gives what went wrong, "skip: " and why where the fault cannot be made here, or nothing.
std::string QuitWithAPlayerUnsaved(Fault fault) {
    std::filesystem::remove_all(DataFolder());
    MakePlayers(2);
    if (fault == Fault::Refusing) {
        sqlite3* other = nullptr;
        sqlite3_open(PlayersFile().c_str(), &other);
        for (const char* change : {"INSERT", "UPDATE"}) {
            const std::string trigger = fmt::format(
                "CREATE TRIGGER jam_{0} BEFORE {0} ON players BEGIN SELECT RAISE(FAIL, 'jammed'); END", change);
            sqlite3_exec(other, trigger.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_close(other);
    } else if (const std::string why = MountReadOnly(PlayersFile()); !why.empty()) {
        return "skip: " + why;
    }
    const std::string reason =
        fault == Fault::Refusing ? "the players' file refused the change" : "the players' file may not be written";
    std::string wrong;
    RealGame game(DataFolder());
    if (!game.WaitToSay("To join", kStartPatience)) return "never started: " + game.Said();
    if (fault == Fault::ReadOnly && !game.WaitToSay("Players cannot be saved: " + reason, kJoinPatience)) {
        wrong += "not said at the start; ";
    }
    const std::unique_ptr<WireClient> phone =
        ArriveWithin(game.Port(), 1, {{"code", game.RoomCode()}}, "Ann", kJoinPatience);
    if (!phone) return "the phone was never seated: " + game.Said();
    const std::optional<int> status = game.End(kQuitPatience);
    const std::string told = fmt::format("1 player could not be saved: {}.", reason);
    if (!Contains(game.Said(), told)) wrong += "the terminal does not say '" + told + "'; ";
    if (!Contains(game.Said(), fmt::format("The players' file {} keeps what was saved", PlayersFile().string()))) {
        wrong += "the terminal does not say where the file stands; ";
    }
    if (!Contains(GameLog(DataFolder()), told)) wrong += "the log does not say it; ";
    if (!status || *status == 0) wrong += fmt::format("ended with {}; ", status ? std::to_string(*status) : "a signal");
    if (!wrong.empty()) wrong += "the terminal said: " + game.Said();
    return wrong;
}

/// In a process of its own, as the read-only file is a mount that it alone sees.
void QuitOnAReadOnlyFile(int reports) {
    std::string wrong;
    try {
        wrong = QuitWithAPlayerUnsaved(Fault::ReadOnly);
    } catch (const std::exception& error) {
        wrong = error.what();
    }
    if (write(reports, wrong.data(), wrong.size()) != ssize_t(wrong.size())) std::_Exit(1);
}
[[maybe_unused]] const bool defined = DefineChild("QuitOnAReadOnlyFile", QuitOnAReadOnlyFile);

TEST(PlayersUnsaved, AQuitWithAPlayerUnsavedSaysHowManyWhyAndWhereAndEndsWithAFailure) {
    EXPECT_EQ(QuitWithAPlayerUnsaved(Fault::Refusing), "") << "on a file that refuses every change";
    ChildProcess readOnly("QuitOnAReadOnlyFile");
    const std::string wrong = readOnly.ReadReports();
    ASSERT_TRUE(readOnly.EndedWell()) << "its process died; its report, if any: '" << wrong << "'";
    if (wrong.starts_with("skip: ")) GTEST_SKIP() << "the read-only file is left out, as " << wrong.substr(6);
    EXPECT_EQ(wrong, "") << "on a read-only file";
}

}  // namespace
}  // namespace palisk::test
