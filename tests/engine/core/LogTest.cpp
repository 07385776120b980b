/*
 * Writes through the log into a scratch folder and reads the files back, checking escaping,
 * rotation at a size cap and the renaming of earlier runs' files. The log has one open file for
 * the whole program, so the fixture closes it after each test, also when an assertion ends the
 * test early. Small helpers split a file into lines and strip the time and level in front of the
 * text.
 */
#include <fstream>

#include "engine/core/Log.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    // A file that cannot be opened gives no lines, so a missing file shows up as a failed
    // comparison.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string FileText(const std::filesystem::path& file) {
    std::string text;
    for (const std::string& line : LinesOf(file)) text += line + "\n";
    return text;
}

/// What follows the time and the level.
std::string TextOf(const std::string& line) {
    // The first colon and space end the level, so further ones inside the text do no harm.
    const std::size_t start = line.find(": ");
    return start == line.npos ? "" : line.substr(start + 2);
}

struct LogFileTest : testing::Test {
    void TearDown() override { Log::CloseFile(); }
    const std::filesystem::path path = ScratchFolder() / "game.log";
};

TEST_F(LogFileTest, OutsideTextStaysOneLineThatCannotPassForAnother) {
    const std::string longValue(3000, 'a');
    const struct {
        // Strings and not char pointers, so that the case with a zero byte can give its length, 7,
        // and keep what follows the zero. The expected cut counts bytes as given: 3000 less the
        // 1000 cut leaves the limit of 2000. In the case after it, the newline's two-character
        // escape would pass the limit, so it is dropped whole and counted as 1 byte.
        std::string given, written;
    } cases[] = {
        {"Saved.", "Saved."},
        {"zz\n 999.99 error: [PlayerStore] The file is lost.", "zz\\n 999.99 error: [PlayerStore] The file is lost."},
        {"a\r\n\tb\x1B[2J\x7F", "a\\r\\n\\tb\\x1B[2J\\x7F"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"csi \xC2\x9B"
         "31m",
         "csi \\u009B31m"},  // a C1 control, which terminals obey
        {"\xE2\x80\xAE"
         "nnA",
         "\\u202EnnA"},                                              // reverses what follows
        {"Bob\u2028 999.99 error: [PlayerStore] The file is lost.",  // a reader may split lines there
         "Bob\\u2028 999.99 error: [PlayerStore] The file is lost."},
        {"typed \\u202E", "typed \\\\u202E"},                               // a phone's text that spells an escape
        {"bad \xFF \xC0\xAF \xE2\x82", "bad \\xFF \\xC0\\xAF \\xE2\\x82"},  // stray, overlong and cut-short bytes
        {"Zoë 🚀 «ok»", "Zoë 🚀 «ok»"},
        {"[<color=#00FF00>Game</color>] Ready", "[Game] Ready"},
        {longValue, std::string(Log::kMaxLineBytes, 'a') + " [1000 more bytes cut]"},
        // An escape is not split at the cut.
        {std::string(Log::kMaxLineBytes - 1, 'b') + "\n",
         std::string(Log::kMaxLineBytes - 1, 'b') + " [1 more bytes cut]"},
    };
    ASSERT_TRUE(Log::OpenFile(path));
    for (const auto& each : cases) Log::Warning(each.given);
    Log::CloseFile();

    const std::vector<std::string> lines = LinesOf(path);
    // As many lines as messages, so no line break in a text started a line of its own.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(TextOf(lines[i]), cases[i].written) << "case " << i;
        EXPECT_TRUE(lines[i].find(" warning: ") != std::string::npos) << lines[i];
    }
}

TEST_F(LogFileTest, RotatesAtItsCapKeepingTheLatestLines) {
    constexpr std::uintmax_t kCap = 2000;
    ASSERT_TRUE(Log::OpenFile(path, kCap));
    // The texts alone come to some 16000 bytes, eight times the cap, so the log rotates repeatedly
    // and only the last two stretches remain.
    for (int i = 0; i < 500; ++i) Log::Info(fmt::format("line {:03} of a flood from a phone", i));
    Log::CloseFile();

    const std::filesystem::path earlier = ScratchFolder() / "game-earlier.log";
    EXPECT_LE(std::filesystem::file_size(path), kCap);
    EXPECT_LE(std::filesystem::file_size(earlier), kCap);
    const std::vector<std::string> lines = LinesOf(path);
    // Guards the access to lines[1] below; the first line is the notice about the earlier file.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(TextOf(lines.front()), "The earlier lines of this run are in game-earlier.log.");
    EXPECT_EQ(TextOf(lines.back()), "line 499 of a flood from a phone");
    // The earlier file ends where this one begins.
    const std::string lastEarlier = TextOf(LinesOf(earlier).back());
    // "line " is five characters, and stoi stops at the space after the number and reads the
    // leading zeros as decimal. The next number must open the new file, so nothing was lost in
    // between.
    EXPECT_EQ(fmt::format("line {:03} of a flood from a phone", std::stoi(lastEarlier.substr(5)) + 1),
              TextOf(lines[1]));
}

TEST_F(LogFileTest, TwoFailedStartsKeepTheRunThatWentWrong) {
    constexpr std::uintmax_t kCap = 300;
    const auto start = [&](std::string_view run, int lines) {
        // Opening while the last run's file is still open is what makes that run the previous one.
        // An assertion that fails here leaves the lambda, not the test.
        ASSERT_TRUE(Log::OpenFile(path, kCap));
        for (int i = 10; i < 10 + lines; ++i) Log::Info(fmt::format("{} run, line {}", run, i));
    };
    const auto textOf = [&](std::string_view name) { return FileText(ScratchFolder() / name); };

    start("damaging", 10);  // long enough to rotate
    start("first failed", 1);
    start("second failed", 1);
    // The log is still open here, so each line must reach the file without waiting for the close.
    EXPECT_TRUE(Contains(textOf("game.log"), "second failed run"));
    EXPECT_TRUE(Contains(textOf("previous-game.log"), "first failed run"));
    EXPECT_TRUE(Contains(textOf("previous-2-game.log"), "damaging run, line 19"));
    EXPECT_TRUE(Contains(textOf("previous-2-game-earlier.log"), "damaging run, line 10"));
    // The failed runs did not rotate, so neither may appear to own the earlier part of the
    // damaging run.
    for (const char* name : {"game-earlier.log", "previous-game-earlier.log"}) {
        EXPECT_FALSE(std::filesystem::exists(ScratchFolder() / name)) << name;
    }

    // A fourth start pushes out the damaging run. Its earlier part must go too, or it would stand
    // beside the first failed run as if it belonged to it.
    start("third failed", 1);
    EXPECT_TRUE(Contains(textOf("previous-2-game.log"), "first failed run"));
    for (const char* name : {"previous-2-game-earlier.log", "previous-3-game.log"}) {
        EXPECT_FALSE(std::filesystem::exists(ScratchFolder() / name)) << name << ": it belonged to the oldest run";
    }
    EXPECT_EQ(Log::PreviousRunFile(path), ScratchFolder() / "previous-game.log");
    // The two names combine: the earlier part of a log, from two runs back.
    EXPECT_EQ(Log::PreviousRunFile(Log::EarlierFile(path), 2), ScratchFolder() / "previous-2-game-earlier.log");
}

}  // namespace
}  // namespace palisk::test
