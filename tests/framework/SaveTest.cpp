/*
 * Writes records, settings and statistics and reads them back, through good files and through
 * damaged, foreign or cut ones. SampleCup is the record that most save cases compare by its JSON.
 * The settings cases work on the one file that SettingsFile names, and need BootManagers first, as
 * that leaves a good file and sets the game's version.
 */
#include <fmt/format.h>
#include <sys/resource.h>

#include <csignal>

#include "controller/profile/User.h"
#include "engine/assets/Files.h"
#include "engine/core/Serialization.h"
#include "engine/render/Quality.h"
#include "framework/debug/Cheats.h"
#include "framework/flow/CupData.h"
#include "framework/save/Crypto.h"
#include "framework/save/SaveFiles.h"
#include "framework/save/Statistics.h"
#include "framework/settings/Settings.h"
#include "support/GameFixture.h"

namespace palisk::test {
namespace {

// Holds accented letters, a list and a nested record, so that a form that loses any of them fails
// the comparison.
CupData SampleCup() {
    return {.name = "Café", .challenges = {"One", "Two"}, .isDone = true, .ranking = {{"Zoë", 7, 5, {5}}}};
}

std::string SettingsFile() { return Data::GetFileData("Settings").fullPath; }

// The join writes each of the 16 characters as two hexadecimal digits, giving the 32 digits that
// -K and -iv take for a 128-bit key and block. With -a the enciphered side is base64 text.
int OpenSsl(std::string_view direction, const std::string& from, const std::string& to) {
    return std::system(fmt::format("openssl enc -aes-128-cbc -a {} -K {:02x} -iv {:02x} -in '{}' -out '{}'", direction,
                                   fmt::join(std::string_view("PLUMGRAVYDOCKWEN"), ""),
                                   fmt::join(std::string_view("PLUMGRAVYDOCKWIZ"), ""), from, to)
                           .c_str());
}

TEST(Saves, AreWhatTheOpenSslCommandReadsAndWrites) {
    const std::string save = ScratchFolder() / "cup.json";
    const std::string plain = ScratchFolder() / "plain";
    ASSERT_TRUE(Utils::SaveJSON(save, SampleCup()));
    // -A reads the base64 as a single line, the way SaveJSON writes it.
    ASSERT_EQ(OpenSsl("-d -A", save, plain), 0);
    EXPECT_EQ(ParseJson(Files::Read(plain).value()), ToJson(SampleCup()));

    std::filesystem::remove(save);
    // Without -A the command breaks its base64 into lines, so LoadJSON has to accept line breaks
    // as well.
    ASSERT_EQ(OpenSsl("-e", plain, save), 0);
    EXPECT_EQ(ToJson(Utils::LoadJSON<CupData>(save)), ToJson(SampleCup()));
}

TEST(Saves, ComeBackFromEveryLocationAndForm) {
    using enum Data::DataLocations;
    // Only the letters go into file names: "A-b c!" becomes the "Abc" of the paths below.
    Game::details.name = "A-b c!";
    const struct {
        Data::DataLocations location;
        Data::FileTypes form;
        Files::Path file;
    } cases[] = {
        {LocalPath, Data::FileTypes::JSON, Files::ApplicationData() / "User/AbcCup.json"},
        {PersistantPath, Data::FileTypes::Binary, Files::PersistentData() / "AbcCup.dat"},
        {Preferences, Data::FileTypes::JSON, Files::PersistentData() / "Preferences.json"},
    };
    for (const auto& [location, form, path] : cases) {
        SCOPED_TRACE(path);
        Data::fileType = form;
        const Data::FileData file = Data::GetFileData("Cup", location);
        // Nothing is saved there yet, and loading gives a default record instead of failing.
        EXPECT_EQ(Data::Load<CupData>(file).name, "");
        ASSERT_TRUE(Data::Save(file, SampleCup()));
        EXPECT_EQ(ToJson(Data::Load<CupData>(file)), ToJson(SampleCup()));
        EXPECT_TRUE(std::filesystem::exists(path));
    }
}

TEST(Saves, BinaryFilesCutAnywhereOrOfAnotherRecordAreRefused) {
    const std::string path = ScratchFolder() / "cup.dat";
    Utils::Save(path, SampleCup());
    EXPECT_THROW(Utils::Load<VideoData>(path), DataError);
    // Cuts one byte more each time, from one short of the whole down to an empty file, so every
    // shorter length is tried.
    for (std::size_t size = std::filesystem::file_size(path); size-- > 0;) {
        std::filesystem::resize_file(path, size);
        EXPECT_THROW(Utils::Load<CupData>(path), DataError) << size;
    }
}

TEST(Saves, AFullDiskLeavesTheOldFileWhole) {
    const std::string path = ScratchFolder() / "cup.json";
    Utils::SaveJSON(path, SampleCup());
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops, to 16 bytes; the hard one stays, so the usual limit can be set
    // again afterwards.
    const rlimit full{16, usual.rlim_max};
    // Past the limit the system sends this signal, which would end the process. Ignored, it leaves
    // the write to fail with an error, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    const bool saved = Utils::SaveJSON(path, CupData());
    // Lifted before the checks, so that nothing they write runs into the limit.
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Utils::LoadJSON<CupData>(path).name, SampleCup().name);
}

TEST(Settings, AnUnreadableFileIsSetAsideAndTheDefaultsAreUsed) {
    BootManagers();
    const std::string good = Files::Read(SettingsFile()).value();
    // From the outside in: nothing at all, half a file, text that is not enciphered, enciphered
    // text that is no JSON, JSON of something else, and a record whose graphics are of the wrong
    // type.
    const std::string damaged[] = {
        "",
        good.substr(0, good.size() / 2),
        R"({"version": "not enciphered"})",
        Crypto::Encrypt(R"({"version": )"),
        Crypto::Encrypt(R"({"another": "program"})"),
        Crypto::Encrypt(R"({"version": "1.0.0", "video": {"HideUI": true}, "graphics": "high"})"),
    };
    int count = 0;
    for (const std::string& content : damaged) {
        SCOPED_TRACE(++count);
        Files::WriteSafely(SettingsFile(), content);
        // The last content sets HideUI before its fault, so this also shows that no part of a
        // refused file is kept.
        EXPECT_FALSE(Settings::Load().video.HideUI);
        // The first is set aside as ".bad", the following ones as ".bad2" up to ".bad6", so none
        // overwrites an earlier one.
        EXPECT_EQ(Files::Read(SettingsFile() + ".bad" + (count > 1 ? std::to_string(count) : "")), content);
        EXPECT_EQ(Files::Read(SettingsFile()), good);
    }
    EXPECT_EQ(CountLogged("was set aside"), count);
}

TEST(Settings, AChoiceThatTheFileHoldsBeyondTheChoicesTakesItsDefaultAndTheRestIsKept) {
    BootManagers();
    // The doubled braces are single ones in the result. The version has to be the game's own, as
    // another would reset everything and HideUI would not survive. The three numbers lie outside
    // their choices and are each logged.
    Files::WriteSafely(SettingsFile(), Crypto::Encrypt(fmt::format(R"({{"version": "{}", "video": {{"HideUI": true}},
        "controls": {{"ControlScheme": -1}}, "graphics": {{"Quality": 5, "MSAntiAliasing": 9}}}})",
                                                                   Game::details.version)));
    Settings::Initialize({});
    const SettingsData fresh;
    EXPECT_EQ(Settings::graphics.Quality, fresh.graphics.Quality);
    EXPECT_EQ(Settings::graphics.MSAntiAliasing, fresh.graphics.MSAntiAliasing);
    EXPECT_EQ(Settings::controls.ControlScheme, fresh.controls.ControlScheme);
    EXPECT_TRUE(Settings::video.HideUI);
    EXPECT_EQ(CountLogged("is no choice"), 3);
}

TEST(Settings, AreAppliedAfterALoadKeepNoCheatsAndResetWithTheVersion) {
    BootManagers();
    Settings::gameSpecifics.SetCheats(true);
    Settings::audio.SetMute(true);  // a record comes back with music off only when muted
    Settings::graphics.SetQuality(GraphicsData::Qualities::High);
    Settings::Save();
    EXPECT_TRUE(Cheats::Initialized() && Settings::gameSpecifics.Cheats);

    // Changed but not saved: shadows go off at once, and the load below has to bring back the soft
    // ones of High.
    Settings::graphics.SetQuality(GraphicsData::Qualities::Low);
    EXPECT_EQ(Quality::shadows, Quality::Shadows::Off);
    Settings::Initialize({});
    EXPECT_EQ(Quality::shadows, Quality::Shadows::Soft);
    EXPECT_FALSE(Settings::gameSpecifics.Cheats);
    EXPECT_FALSE(Settings::audio.Music);

    // The file now holds another version than the game, so its High quality and its mute give way
    // to the defaults.
    Game::details.version = "next";
    Settings::Initialize({});
    EXPECT_EQ(Quality::shadows, Quality::Shadows::Hard);
    EXPECT_TRUE(Settings::audio.Music);
}

TEST(Statistics, CountByNameOnlyWhileAllowed) {
    using namespace Statistics;
    BootManagers();
    User::statistics->updateStatistics = false;
    // Not allowed at this point, so the 5 is dropped and the count below ends at 1.
    UpdateStatistic("kills", 5);
    User::statistics->updateStatistics = true;
    // "Kills" reaches the statistic `kills`, and the unknown name is passed over without stopping
    // the others.
    UpdateStatistic(std::vector<std::string>{"Kills", "hits", "unknown"}, 1);
    SetStatistic("highestScore", 700);
    // Without a limit given, the larger value stays, so 500 does not replace 700. With Smaller it
    // is the lower value that wins.
    SetStatistic("highestScore", 500);
    SetStatistic("timePlayed", -1.5f, SetModeLimit::Smaller);
    EXPECT_EQ(GetStatistic("kills"), Amount(1));
    EXPECT_EQ(GetStatistic("highestScore"), Amount(700));
    EXPECT_EQ(GetStatistic("timePlayed"), Amount(-1.5f));
    EXPECT_FALSE(GetStatistic("KILLS"));
}

}  // namespace
}  // namespace palisk::test
