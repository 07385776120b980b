#include <fstream>

#include "engine/core/Log.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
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
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(TextOf(lines[i]), cases[i].written) << "case " << i;
        EXPECT_TRUE(lines[i].find(" warning: ") != std::string::npos) << lines[i];
    }
}

TEST_F(LogFileTest, RotatesAtItsCapKeepingTheLatestLines) {
    constexpr std::uintmax_t kCap = 2000;
    ASSERT_TRUE(Log::OpenFile(path, kCap));
    for (int i = 0; i < 500; ++i) Log::Info(fmt::format("line {:03} of a flood from a phone", i));
    Log::CloseFile();

    const std::filesystem::path earlier = ScratchFolder() / "game-earlier.log";
    EXPECT_LE(std::filesystem::file_size(path), kCap);
    EXPECT_LE(std::filesystem::file_size(earlier), kCap);
    const std::vector<std::string> lines = LinesOf(path);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(TextOf(lines.front()), "The earlier lines of this run are in game-earlier.log.");
    EXPECT_EQ(TextOf(lines.back()), "line 499 of a flood from a phone");
    // The earlier file ends where this one begins.
    const std::string lastEarlier = TextOf(LinesOf(earlier).back());
    EXPECT_EQ(fmt::format("line {:03} of a flood from a phone", std::stoi(lastEarlier.substr(5)) + 1),
              TextOf(lines[1]));
}

TEST_F(LogFileTest, AStartKeepsThePreviousRunBesideTheNewOne) {
    const std::filesystem::path earlier = ScratchFolder() / "game-earlier.log";
    const std::filesystem::path previous = ScratchFolder() / "previous-game.log";
    const std::filesystem::path previousEarlier = ScratchFolder() / "previous-game-earlier.log";
    constexpr std::uintmax_t kCap = 300;

    // A run long enough to rotate, then a short one, then a third start.
    ASSERT_TRUE(Log::OpenFile(path, kCap));
    for (int i = 10; i < 20; ++i) Log::Info(fmt::format("first run, line {}", i));
    ASSERT_TRUE(Log::OpenFile(path, kCap));
    Log::Error("second run went wrong");

    EXPECT_TRUE(Contains(FileText(previous), "first run, line 19"));
    EXPECT_TRUE(Contains(FileText(previousEarlier), "first run, line 1"));
    EXPECT_FALSE(std::filesystem::exists(earlier));
    EXPECT_FALSE(Contains(FileText(path), "first run"));

    ASSERT_TRUE(Log::OpenFile(path, kCap));
    EXPECT_TRUE(Contains(FileText(previous), "second run went wrong"));
    EXPECT_FALSE(std::filesystem::exists(previousEarlier)) << "it belonged to the run before the previous one";
    EXPECT_EQ(Log::PreviousRunFile(path), previous);
    EXPECT_EQ(Log::EarlierFile(path), earlier);
}

}  // namespace
}  // namespace palisk::test
