// An input is something saved. Its first character says what, and it is loaded and put to use as at a start.
#include <sqlite3.h>

#include <fstream>

#include "controller/players/zAirConsole.h"
#include "controller/profile/User.h"
#include "engine/assets/BinaryForm.h"
#include "engine/assets/Files.h"
#include "engine/core/Serialization.h"
#include "framework/save/Crypto.h"
#include "framework/save/SaveFiles.h"
#include "framework/settings/Settings.h"
#include "fuzz/FuzzTarget.h"
#include "playtest/Playtest.h"
#include "service/PhoneService.h"
#include "service/players/PlayerStore.h"

namespace palisk {
namespace {

// The fuzzer cannot steer through the cipher, so the first two are enciphered for it.
enum Kind : char {
    SettingsText = 's',
    ProfileText = 'u',
    Enciphered = 'e',
    Binary = 'b',
    Progress = 'p',
    Players = 'q',
    PlayersLog = 'w'  // beside the players' file that its writes came after
};

Files::Path PlayersFile() { return Files::PersistentData() / "Players.sqlite"; }
Files::Path LogOf(const Files::Path& file) { return file.string() + "-wal"; }
UserPtr Player(Playtest& game) { return zAirConsole::instance->GetUser(game.phones[0].Device()); }

std::string loggedPlayers;  // the players' file that a PlayersLog input lies beside

/// The log of writes not yet folded into `loggedPlayers`, as an unclean exit leaves it.
std::string UnfoldedLog() {
    const Files::Path file = Files::PersistentData() / "Logged.sqlite";
    std::filesystem::copy_file(PlayersFile(), file);
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    sqlite3_exec(database, R"(
        PRAGMA wal_autocheckpoint = 0;
        INSERT INTO players (uid, nickname, token_hash, data) VALUES ('b', 'Bea', 'hash', '{"user_data":{"data":"{}"}}');
        UPDATE players SET visit = 2 WHERE nickname = 'Ann';)",
                 nullptr, nullptr, nullptr);
    std::string log = Files::Read(LogOf(file)).value_or("");
    sqlite3_close(database);
    std::filesystem::remove(file);
    return log;
}

std::vector<std::string> Prepare(Playtest& game) {
    game.SeatPhones();
    game.RunFor(5);
    {
        PlayerStore store(PlayersFile());
        store.SetData(store.Add("Ann", "token").player.uid, "user_data", Json::Object({{"data", "{}"}}));
    }
    loggedPlayers = Files::Read(PlayersFile()).value();
    const std::string settings = ToJson(Settings::settingsData).Dump();
    return {char(SettingsText) + settings,
            char(ProfileText) + ToJson(*User::userData).Dump(),
            char(Enciphered) + Crypto::Encrypt(settings),
            char(Binary) + BinaryForm::Write(ValueOf(*User::userData)),
            char(Progress) + ToJson(*Player(game)->data).Dump(),
            char(Players) + loggedPlayers,
            char(PlayersLog) + UnfoldedLog()};
}

void LoadSettings(std::string_view enciphered) {
    SettingsData record;
    if (Utils::ReadSavedText(enciphered, ValueOf(record), true)) Settings::Store(record);
}

void LoadProfile(std::string_view enciphered) {
    const auto record = std::make_shared<UserData>();
    if (Utils::ReadSavedText(enciphered, ValueOf(*record), true)) User::Store(record);
}

void LoadBinary(std::string_view bytes) try {
    UserData record;
    BinaryForm::Read(bytes, ValueOf(record));
    ToJson(record).Dump();
} catch (const DataError&) {
}

void LoadProgress(const UserPtr& player, std::string_view text) {
    PhoneService::Get().StorePersistentData("user_data", Json::Object({{"data", text}}), player->uid);
    player->LoadData();
}

/// What the store keeps beside a damaged file (the dated copy, its log, a half-made fresh file) and SQLite's own files.
/// Left there, they would pile up over a run, and the next input would start from the log of the one before.
void ClearBesidePlayers() {
    const std::string file = PlayersFile().filename().string();
    const std::string stem = PlayersFile().stem().string() + ".";
    for (const auto& entry : std::filesystem::directory_iterator(Files::PersistentData())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(stem) && name != file) std::filesystem::remove(entry.path());
    }
}

/// An empty log is none.
void LoadPlayers(std::string_view bytes, std::string_view log = {}) {
    std::ofstream(PlayersFile(), std::ios::binary) << bytes;
    if (!log.empty()) std::ofstream(LogOf(PlayersFile()), std::ios::binary) << log;
    try {
        const PlayerStore store(PlayersFile());
    } catch (const std::runtime_error&) {
    }
    ClearBesidePlayers();
}

void Feed(Playtest& game, std::string_view input) {
    if (input.empty()) return;
    const std::string_view saved = input.substr(1);
    switch (input[0]) {
        case SettingsText: LoadSettings(Crypto::Encrypt(saved)); break;
        case ProfileText: LoadProfile(Crypto::Encrypt(saved)); break;
        case Enciphered: LoadSettings(saved); break;
        case Progress: LoadProgress(Player(game), saved); break;
        case Binary: return LoadBinary(saved);
        case Players: return LoadPlayers(saved);
        case PlayersLog: return LoadPlayers(loggedPlayers, saved);
        default: return;
    }
    game.Step();
    game.phones[0].ForgetHistory();
}

}  // namespace

REGISTER_FUZZ_TARGET("saves", "sniper", Prepare, Feed);

}  // namespace palisk
