#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>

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

enum class Fault { Refusing, ReadOnly, FullDisk };

/// Starts the game on a players' file that cannot take a change as the fault has it, registers a phone, and quits.
/// Gives what went wrong, "skip: " and why where the fault cannot be made here, or nothing.
std::string QuitWithAPlayerUnsaved(Fault fault) {
    std::filesystem::remove_all(DataFolder());
    if (fault == Fault::FullDisk) {
        if (const std::string why = MountSmallDisk(DataFolder()); !why.empty()) return "skip: " + why;
    }
    MakePlayers(2);
    if (fault == Fault::ReadOnly) {
        if (const std::string why = MountReadOnly(PlayersFile()); !why.empty()) return "skip: " + why;
    }
    const std::string reason = fault == Fault::Refusing   ? "the players' file refused the change"
                               : fault == Fault::ReadOnly ? "the players' file may not be written"
                                                          : "the disk is full";
    std::string wrong;
    RealGame game(DataFolder());
    if (!game.WaitToSay("To join", kStartPatience)) return "never started: " + game.Said();
    if (fault == Fault::Refusing) {
        // Once the game has started on it: a file with triggers of its own at the start is kept aside as another
        // program's.
        sqlite3* other = nullptr;
        sqlite3_open(PlayersFile().c_str(), &other);
        for (const char* change : {"INSERT", "UPDATE"}) {
            const std::string trigger = fmt::format(
                "CREATE TRIGGER jam_{0} BEFORE {0} ON players BEGIN SELECT RAISE(FAIL, 'jammed'); END", change);
            sqlite3_exec(other, trigger.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_close(other);
    }
    if (fault == Fault::ReadOnly && !game.WaitToSay("Players cannot be saved: " + reason, kJoinPatience)) {
        wrong += "not said at the start; ";
    }
    if (fault == Fault::FullDisk) {
        std::ofstream out(TitleFolder() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), block.size())) out.flush();
    }
    const std::unique_ptr<WireClient> phone =
        ArriveWithin(game.Port(), 1, {{"code", game.RoomCode()}}, "Ann", kJoinPatience);
    if (!phone) return "the phone was never seated: " + game.Said();
    const std::optional<int> status = game.End(kQuitPatience);
    const std::string told = fmt::format("1 player could not be saved (Ann): {}.", reason);
    if (!Contains(game.Said(), told)) wrong += "the terminal does not say '" + told + "'; ";
    if (!Contains(game.Said(), fmt::format("The players' file {} keeps what was saved", PlayersFile().string()))) {
        wrong += "the terminal does not say where the file stands; ";
    }
    // A full disk takes the log's lines too.
    if (fault != Fault::FullDisk && !Contains(GameLog(DataFolder()), told)) wrong += "the log does not say it; ";
    if (!status || *status == 0) wrong += fmt::format("ended with {}; ", status ? std::to_string(*status) : "a signal");
    if (!wrong.empty()) wrong += "the terminal said: " + game.Said();
    return wrong;
}

/// In a process of its own, as the read-only file and the small disk are mounts that it alone sees.
template <Fault fault>
void QuitOn(int reports) {
    TellWhatWentWrong(reports, [](std::string& wrong) { wrong = QuitWithAPlayerUnsaved(fault); });
}
[[maybe_unused]] const bool defined[] = {
    DefineChild("QuitOnAReadOnlyFile", QuitOn<Fault::ReadOnly>),
    DefineChild("QuitOnAFullDisk", QuitOn<Fault::FullDisk>),
};

TEST(PlayersUnsaved, AQuitWithAPlayerUnsavedSaysHowManyWhyAndWhereAndEndsWithAFailure) {
    EXPECT_EQ(QuitWithAPlayerUnsaved(Fault::Refusing), "") << "on a file that refuses every change";
    for (const char* body : {"QuitOnAReadOnlyFile", "QuitOnAFullDisk"}) {
        ChildProcess game(body);
        const std::string wrong = game.ReadReports();
        ASSERT_TRUE(game.EndedWell()) << body << ": its process died; its report, if any: '" << wrong << "'";
        if (wrong.starts_with("skip: ")) {
            fmt::print("{} is left out, as {}\n", body, wrong.substr(6));
        } else {
            EXPECT_EQ(wrong, "") << body;
        }
    }
}

}  // namespace
}  // namespace palisk::test
