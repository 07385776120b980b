#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>

#include "controller/players/zAirConsoleUserProgressData.h"
#include "engine/core/Serialization.h"
#include "faults/Shop.h"
#include "harness/ChildProcess.h"
#include "harness/SmallDisk.h"
#include "phones/ScriptedPhone.h"
#include "service/PhoneService.h"
#include "service/players/PlayerStore.h"
#include "support/GameFixture.h"

namespace palisk::test {
namespace {

enum class Fault { DiskFull, Refused };

/// Fills the disk with a file, or makes the file refuse every change; the returned call mends it.
std::function<void()> Break(Fault fault, const std::filesystem::path& players) {
    if (fault == Fault::DiskFull) {
        const std::filesystem::path filler = players.parent_path() / "filler";
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), block.size())) out.flush();
        return [filler] { std::filesystem::remove(filler); };
    }
    const auto run = [players](const char* sql) {
        sqlite3* other = nullptr;
        sqlite3_open(players.c_str(), &other);
        sqlite3_exec(other, sql, nullptr, nullptr, nullptr);
        sqlite3_close(other);
    };
    run("CREATE TRIGGER jam BEFORE UPDATE ON players BEGIN SELECT RAISE(FAIL, 'jammed'); END");
    return [run] { run("DROP TRIGGER jam"); };
}

/// Walks a new player to the weapons, breaks the store and buys. Gives what went wrong, empty for nothing.
std::string BuyOnABrokenStore(Fault fault, const std::filesystem::path& players) {
    BootGame("sniper", [&](GameHelpersData&) { PhoneService::Get().Open({.playersFile = players}); });
    ScriptedPhone phone("Ann");
    phone.token = "token";
    PhoneService::Get().Store().Add("Ann", phone.token);
    phone.Join();
    if (!WalkToTheWeapons(phone)) return "never reached the weapons";
    RunFrames(20);
    const std::function<void()> mend = Break(fault, players);
    // Chosen again, as a page that asks before a purchase would confirm it.
    for (int again = 0; again < 4 && phone.LatestPacket("notice").IsNull(); ++again) {
        phone.Choose("submit", std::string(kWeapon));
        RunFrames(20);
    }
    std::string wrong;
    if (ShowsOwned(phone)) wrong += "shown owned; ";
    if (phone.Latest("updateMoney") != "$1,000")
        wrong += "money " + phone.Latest("updateMoney").value_or("none") + "; ";
    const std::string reason = fault == Fault::DiskFull ? "the disk is full" : "the players' file refused the change";
    const std::string told = fmt::format("The game could not save: {}. Your last choice is undone.", reason);
    if (phone.LatestPacket("notice")["text"].AsText() != told) {
        wrong += "told '" + phone.LatestPacket("notice")["text"].AsText() + "'; ";
    }
    mend();
    PhoneService::Get().Open({});
    const PlayerStore store(players);
    zAirConsoleUserProgressData progress;
    const std::string stored = store.Players().front().data["user_data"]["data"].AsText();
    if (!stored.empty() && FromJsonText(stored, progress) && progress.IsWeaponAvailable(kWeapon)) {
        wrong += "owned after a restart; ";
    }
    return wrong;
}

/// In a process of its own, as the disk may be a small one mounted for it alone: tells what went wrong, "skip: " and
/// why where no small disk may be mounted, or nothing.
void BuyAndTell(Fault fault, int reports) {
    const std::filesystem::path folder = ScratchFolder() / "small-disk";
    std::string wrong;
    try {
        const std::string noDisk = fault == Fault::DiskFull ? MountSmallDisk(folder) : "";
        if (!noDisk.empty()) {
            wrong = "skip: " + noDisk;
        } else {
            std::filesystem::create_directories(folder);
            wrong = BuyOnABrokenStore(fault, folder / "Players.sqlite");
        }
    } catch (const std::exception& error) {
        wrong = error.what();
    }
    if (write(reports, wrong.data(), wrong.size()) != ssize_t(wrong.size())) std::_Exit(1);
}

void BuyOnAFullDisk(int reports) { BuyAndTell(Fault::DiskFull, reports); }
void BuyOnARefusingFile(int reports) { BuyAndTell(Fault::Refused, reports); }
[[maybe_unused]] const bool definedFull = DefineChild("BuyOnAFullDisk", BuyOnAFullDisk);
[[maybe_unused]] const bool definedRefusing = DefineChild("BuyOnARefusingFile", BuyOnARefusingFile);

TEST(StoreFailures, APurchaseThatCouldNotBeStoredIsUndoneAndThePhoneIsToldWhy) {
    // The full disk last, as a skip ends the case.
    for (const Fault fault : {Fault::Refused, Fault::DiskFull}) {
        std::filesystem::remove_all(ScratchFolder() / "small-disk");
        ChildProcess game(fault == Fault::DiskFull ? "BuyOnAFullDisk" : "BuyOnARefusingFile");
        const std::string wrong = game.ReadReports();
        ASSERT_TRUE(game.EndedWell()) << "the game's process died; its report, if any: '" << wrong << "'";
        if (wrong.starts_with("skip: ")) GTEST_SKIP() << "the full disk is left out, as " << wrong.substr(6);
        EXPECT_EQ(wrong, "") << (fault == Fault::DiskFull ? "on a full disk" : "on a file that refuses");
    }
}

}  // namespace
}  // namespace palisk::test
