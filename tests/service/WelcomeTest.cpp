#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/SceneObject.h"
#include "harness/ChildProcess.h"
#include "harness/Harness.h"
#include "harness/SmallDisk.h"
#include "phones/ScriptedPhone.h"
#include "service/PhoneService.h"
#include "service/ServiceLink.h"
#include "service/players/PlayerStore.h"

namespace palisk::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Fault { None, HeldFile, FullDisk, ReadOnlyFile };

/// Whether an independent reader finds a row for the nickname in the file.
bool HasRow(const fs::path& players, const std::string& nickname) {
    sqlite3* reader = nullptr;
    sqlite3_open_v2(players.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(reader, "SELECT 1 FROM players WHERE nickname = ?1", -1, &query, nullptr);
    sqlite3_bind_text(query, 1, nickname.c_str(), -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(query) == SQLITE_ROW;
    sqlite3_finalize(query);
    sqlite3_close(reader);
    return found;
}

/// Makes the running game's players' file refuse writes, where that can be done while the game runs: a file open for
/// writing goes on writing after it is made read-only, so that is done before the game opens it. The returned call
/// lets go.
std::function<void()> Break(Fault fault, const fs::path& players) {
    if (fault == Fault::HeldFile) {
        // Another connection's lock, in this process or another, is the same to the store's.
        sqlite3* other = nullptr;
        sqlite3_open(players.c_str(), &other);
        sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        return [other] {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        };
    }
    if (fault == Fault::FullDisk) {
        const fs::path filler = players.parent_path() / "filler";
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), block.size())) out.flush();
        return [filler] { fs::remove(filler); };
    }
    return [] {};
}

/// Opens the service on the players' file as the game does, with what the host is told gathered into `warned`.
PhoneService& OpenOn(const fs::path& players, const Tracked& listener, std::vector<std::string>& warned) {
    SceneObject::Create("Link")->AddComponent<ServiceLink>();
    PhoneService& service = PhoneService::Get();
    service.Open({.playersFile = players, .repeatable = false});
    service.OnStoreFailed.Add(&listener, [&warned](const std::string& sentence) { warned.push_back(sentence); });
    return service;
}

/// A new phone registers while the players' file cannot be written as the fault has it. Gives what went wrong, "skip: "
/// and why where the fault cannot be made here, or nothing.
std::string RegisterWhile(Fault fault, const std::string& reason) {
    const fs::path folder = ScratchFolder() / "players", players = folder / "Players.sqlite";
    fs::remove_all(folder);  // the row before's
    if (fault == Fault::FullDisk) {
        if (const std::string why = MountSmallDisk(folder); !why.empty()) return "skip: " + why;
    }
    fs::create_directories(folder);
    { PlayerStore(players).Add("Host", "host"); }  // a file from an earlier run
    if (fault == Fault::ReadOnlyFile) {
        if (const std::string why = MountReadOnly(players); !why.empty()) return "skip: " + why;
    }
    std::vector<std::string> warned;
    const Tracked listener;
    PhoneService& service = OpenOn(players, listener, warned);
    const std::function<void()> mend = Break(fault, players);

    ScriptedPhone phone("Ann");
    bool rowAtTheWelcome = false;
    phone.onPacket = [&](const Json& packet) {
        if (packet["type"] == Json("welcome")) rowAtTheWelcome = HasRow(players, "Ann");
    };
    phone.Join();
    // Frames run unpaced, and the store writes on its own thread; the time between two calls here is a frame's.
    Clock::duration longestFrame{};
    Clock::time_point frameBegan = Clock::now();
    const auto runUntil = [&](const std::function<bool()>& done) {
        return RunUntil(
            [&] {
                longestFrame = std::max(longestFrame, Clock::now() - frameBegan);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                frameBegan = Clock::now();
                return done();
            },
            300);
    };
    std::string wrong;
    if (!runUntil([&] { return phone.IsSeated(); })) wrong += "never welcomed; ";
    const std::string said = phone.LatestPacket("welcome")["unsaved"].AsText();
    const std::string truth =
        reason.empty() ? "" : fmt::format("Your progress is not being saved for now: {}.", reason);
    if (said != truth) wrong += fmt::format("the welcome says '{}'; ", said);
    if (rowAtTheWelcome != reason.empty())
        wrong += fmt::format("the row is {}there at the welcome; ", reason.empty() ? "not " : "");
    const std::string told = fmt::format("The progress of Ann could not be saved: {}.", reason);
    if (!reason.empty() && !runUntil([&] { return std::ranges::find(warned, told) != warned.end(); })) {
        wrong += fmt::format("the host was told {}; ", fmt::join(warned, " | "));
    }
    if (reason.empty() && !warned.empty()) wrong += fmt::format("the host was told {}; ", fmt::join(warned, " | "));
    phone.Drop();  // a reload
    phone.Join();
    if (!runUntil([&] { return phone.IsSeated(); })) wrong += "never welcomed back; ";
    const std::string saidAgain = phone.LatestPacket("welcome")["unsaved"].AsText();
    if (saidAgain != truth) wrong += fmt::format("the welcome back says '{}'; ", saidAgain);
    // The store waits 2 s for another program's lock, on its own thread.
    const auto longest = std::chrono::duration_cast<std::chrono::milliseconds>(longestFrame);
    if (longest >= std::chrono::milliseconds(500)) wrong += fmt::format("a frame took {} ms; ", longest.count());
    mend();
    service.Open({});
    return wrong;
}

struct Row {
    Fault fault;
    const char* body;
    const char* reason;  // that the store gives; empty for none
};
constexpr Row kRows[] = {
    {Fault::None, "RegisterOnASoundDisk", ""},
    {Fault::HeldFile, "RegisterWhileAnotherProgramHoldsTheFile", "another program is using the players' file"},
    {Fault::FullDisk, "RegisterOnAFullDisk", "the disk is full"},
    {Fault::ReadOnlyFile, "RegisterOnAReadOnlyFile", "the players' file may not be written"},
};

template <Fault fault>
void Register(int reports) {
    TellWhatWentWrong(reports, [](std::string& wrong) {
        wrong = RegisterWhile(fault, std::ranges::find(kRows, fault, &Row::fault)->reason);
    });
}
[[maybe_unused]] const bool defined[] = {
    DefineChild(kRows[0].body, Register<Fault::None>),
    DefineChild(kRows[1].body, Register<Fault::HeldFile>),
    DefineChild(kRows[2].body, Register<Fault::FullDisk>),
    DefineChild(kRows[3].body, Register<Fault::ReadOnlyFile>),
};

TEST(Welcome, WaitsForTheNewPlayersRowAndSaysAtOnceWhenItCannotBeWritten) {
    for (const Row& row : kRows) {
        ChildProcess game(row.body);
        const std::string wrong = game.ReadReports();
        ASSERT_TRUE(game.EndedWell()) << row.body << ": the process died; its report, if any: '" << wrong << "'";
        if (wrong.starts_with("skip: ")) {
            fmt::print("{} is left out, as {}\n", row.body, wrong.substr(6));
        } else {
            EXPECT_EQ(wrong, "") << row.body;
        }
    }
}

/// Twelve new phones register at once while another program holds the players' file, which it lets go of later. Gives
/// what went wrong, or nothing.
std::string RegisterTwelveWhileAnotherProgramHoldsTheFile() {
    constexpr int kPhones = 12;
    const fs::path folder = ScratchFolder() / "players", players = folder / "Players.sqlite";
    fs::remove_all(folder);
    fs::create_directories(folder);
    { PlayerStore(players).Add("Host", "host"); }  // a file from an earlier run
    std::vector<std::string> warned;
    const Tracked listener;
    PhoneService& service = OpenOn(players, listener, warned);
    const std::function<void()> letGo = Break(Fault::HeldFile, players);

    std::vector<std::unique_ptr<ScriptedPhone>> phones;
    std::vector<Clock::duration> waited(kPhones, Clock::duration::max());
    const Clock::time_point asked = Clock::now();
    for (int i = 0; i < kPhones; ++i) {
        phones.push_back(std::make_unique<ScriptedPhone>(fmt::format("Phone{}", i + 1)));
        phones.back()->onPacket = [&waited, &asked, i](const Json& packet) {
            if (packet["type"] == Json("welcome")) waited[i] = std::min(waited[i], Clock::now() - asked);
        };
        phones.back()->Join();
    }
    const auto runUntil = [](const std::function<bool()>& done) {
        return RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return done();
            },
            600);
    };
    const auto everyone = [&](const std::function<bool(int)>& done) {
        return [&phones, done] {
            for (int i = 0; i < std::ssize(phones); ++i) {
                if (!done(i)) return false;
            }
            return true;
        };
    };
    const auto told = [&](const std::string& sentence) { return std::ranges::find(warned, sentence) != warned.end(); };
    std::string wrong;
    runUntil(everyone([&](int i) { return phones[i]->IsSeated(); }));
    const std::string unsaved = "Your progress is not being saved for now: another program is using the players' file.";
    for (int i = 0; i < kPhones; ++i) {
        const double seconds = std::chrono::duration<double>(waited[i]).count();
        fmt::print("{} was welcomed {:.2f} s after it asked\n", phones[i]->nickname, seconds);
        // About 2 s for the first, which waits for the hold to end; the rest is room for a busy machine.
        if (seconds > 3) wrong += fmt::format("{} welcomed after {:.2f} s; ", phones[i]->nickname, seconds);
        if (phones[i]->LatestPacket("welcome")["unsaved"].AsText() != unsaved) {
            wrong += fmt::format("{} told '{}'; ", phones[i]->nickname,
                                 phones[i]->LatestPacket("welcome")["unsaved"].AsText());
        }
    }
    const auto heard = [&](const char* what) {
        return everyone(
            [&, what](int i) { return told(fmt::format("The progress of {} {}.", phones[i]->nickname, what)); });
    };
    if (!runUntil(heard("could not be saved: another program is using the players' file"))) {
        wrong += fmt::format("the host was told only {}; ", fmt::join(warned, " | "));
    }
    letGo();
    const std::string saved = "Your progress is saved now.";
    if (!runUntil(everyone([&](int i) { return phones[i]->LatestPacket("notice")["text"].AsText() == saved; }))) {
        wrong += "a phone was not told that it is saved now; ";
    }
    if (!runUntil(heard("is saved now"))) wrong += fmt::format("the host was told {}; ", fmt::join(warned, " | "));
    for (const auto& phone : phones) {
        if (!HasRow(players, phone->nickname)) wrong += phone->nickname + " is not in the file; ";
    }
    phones.front()->Drop();  // a reload
    phones.front()->Join();
    if (!runUntil([&] { return phones.front()->IsSeated(); })) wrong += "never welcomed back; ";
    if (!phones.front()->LatestPacket("welcome")["unsaved"].IsNull()) {
        wrong += fmt::format("welcomed back with '{}'; ", phones.front()->LatestPacket("welcome")["unsaved"].AsText());
    }
    phones.clear();
    service.Open({});
    return wrong;
}

void RegisterTwelve(int reports) {
    TellWhatWentWrong(reports, [](std::string& wrong) { wrong = RegisterTwelveWhileAnotherProgramHoldsTheFile(); });
}
[[maybe_unused]] const bool definedTwelve =
    DefineChild("RegisterTwelveWhileAnotherProgramHoldsTheFile", RegisterTwelve);

TEST(Welcome, EveryPhoneThatRegistersUnderAnotherProgramsHoldIsWelcomedSoonAndToldOnceItIsSaved) {
    ChildProcess game("RegisterTwelveWhileAnotherProgramHoldsTheFile");
    const std::string wrong = game.ReadReports();
    ASSERT_TRUE(game.EndedWell()) << "the process died; its report, if any: '" << wrong << "'";
    EXPECT_EQ(wrong, "");
}

}  // namespace
}  // namespace palisk::test
