#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "controller/players/zAirConsoleUserProgressData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "faults/Shop.h"
#include "harness/ChildProcess.h"
#include "harness/SmallDisk.h"
#include "phones/ScriptedPhone.h"
#include "service/PhoneService.h"
#include "service/ServiceLink.h"
#include "service/players/PlayerStore.h"
#include "support/GameFixture.h"

namespace palisk::test {
namespace {

enum class Fault { DiskFull, Refused, Registration };  // the last: a registration on a full disk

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

/// What an independent reader finds stored for the nickname in the file; empty for no such player.
std::string InTheFile(const std::filesystem::path& players, const std::string& nickname) {
    sqlite3* reader = nullptr;
    sqlite3_open_v2(players.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(reader, "SELECT data FROM players WHERE nickname = ?1", -1, &query, nullptr);
    sqlite3_bind_text(query, 1, nickname.c_str(), -1, SQLITE_TRANSIENT);
    std::string found;
    if (sqlite3_step(query) == SQLITE_ROW) found = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    sqlite3_finalize(query);
    sqlite3_close(reader);
    return found;
}

/// A new player registers and earns something while the disk is full, and the disk gets space again while the game
/// runs on. Gives what went wrong, empty for nothing.
std::string RegisterWhileTheDiskIsFull(const std::filesystem::path& players) {
    SceneObject::Create("Link")->AddComponent<ServiceLink>();
    PhoneService& service = PhoneService::Get();
    service.Open({.playersFile = players, .repeatable = false});
    const std::function<void()> mend = Break(Fault::DiskFull, players);
    ScriptedPhone phone("Ann");
    phone.Join();
    // Frames run unpaced, and the store writes on its own thread.
    const auto runUntil = [](const std::function<bool()>& condition) {
        return RunUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return condition();
        });
    };
    std::string wrong;
    if (!runUntil([&] { return phone.IsSeated(); })) return "never seated";
    const std::string told = phone.LatestPacket("welcome")["unsaved"].AsText();
    if (told != "Your progress is not being saved for now: the disk is full.") wrong += "told '" + told + "'; ";
    service.StorePersistentData("user_data", Json("earned"), service.Uid(phone.Device()));
    service.Store().WaitForWrites();
    mend();
    if (!runUntil([&] { return Contains(InTheFile(players, "Ann"), "earned"); })) {
        wrong += "not written while the game ran on after the disk had space; ";
    }
    service.Open({});
    const PlayerStore store(players);
    const SavedPlayer* ann = store.FindByToken(phone.token);
    if (!ann) return wrong + "its token finds nobody after a restart";
    if (ann->data["user_data"] != Json("earned")) wrong += "what it earned is lost; ";
    return wrong;
}

/// In a process of its own, as the disk may be a small one mounted for it alone: tells what went wrong, "skip: " and
/// why where no small disk may be mounted, or nothing.
void BuyAndTell(Fault fault, int reports) {
    const std::filesystem::path folder = ScratchFolder() / "small-disk";
    TellWhatWentWrong(reports, [&](std::string& wrong) {
        const std::string noDisk = fault != Fault::Refused ? MountSmallDisk(folder) : "";
        if (!noDisk.empty()) {
            wrong = "skip: " + noDisk;
        } else {
            std::filesystem::create_directories(folder);
            wrong = fault == Fault::Registration ? RegisterWhileTheDiskIsFull(folder / "Players.sqlite")
                                                 : BuyOnABrokenStore(fault, folder / "Players.sqlite");
        }
    });
}

void BuyOnAFullDisk(int reports) { BuyAndTell(Fault::DiskFull, reports); }
void BuyOnARefusingFile(int reports) { BuyAndTell(Fault::Refused, reports); }
void RegisterOnAFullDisk(int reports) { BuyAndTell(Fault::Registration, reports); }
[[maybe_unused]] const bool definedFull = DefineChild("BuyOnAFullDisk", BuyOnAFullDisk);
[[maybe_unused]] const bool definedRefusing = DefineChild("BuyOnARefusingFile", BuyOnARefusingFile);
[[maybe_unused]] const bool definedRegistering = DefineChild("RegisterOnAFullDisk", RegisterOnAFullDisk);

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

TEST(StoreFailures, APlayerWhoRegisteredOnAFullDiskIsWrittenWithWhatItEarnedOnceThereIsSpace) {
    std::filesystem::remove_all(ScratchFolder() / "small-disk");
    ChildProcess game("RegisterOnAFullDisk");
    const std::string wrong = game.ReadReports();
    ASSERT_TRUE(game.EndedWell()) << "the game's process died; its report, if any: '" << wrong << "'";
    if (wrong.starts_with("skip: ")) GTEST_SKIP() << "left out, as " << wrong.substr(6);
    EXPECT_EQ(wrong, "");
}

}  // namespace
}  // namespace palisk::test
