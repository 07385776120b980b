/*
 * Keeps one local profile in use, reading its file at the start and writing it back on Save.
 * Initialize puts a record in place with Store, then Load reads the file and LoadCheck accepts the
 * result or has New and Save replace it. Load and Save find the file through the location in the
 * record in use, so Store comes before both.
 */
#include "controller/profile/User.h"

#include "engine/platform/Application.h"
#include "framework/debug/Debug.h"
#include "framework/game/GameScript.h"

namespace palisk {

User::Record User::Initialize(Record fromScene) {
    Store(fromScene ? fromScene : std::make_shared<UserData>());
    userData->dataLocation = Data::GetDataLocation();
    if (userData->loadSave) {
        if (const Record loaded = Load()) Store(loaded);
    }
    // Done again because Store may have put the loaded record in use, and that one carries the
    // location written in its file.
    userData->dataLocation = Data::GetDataLocation();
    Debug::Log("[User] Available...");
    return userData;
}

void User::Store(Record record) {
    userData = std::move(record);
    // These point into the record, so they are taken anew at each Store; the old ones would dangle
    // once the former record is released.
    details = &userData->details;
    progress = &userData->progress;
    statistics = &userData->statistics;
    achievements = &userData->achievements;
    if (Game::script) Game::script->user = userData;
}

User::Record User::Load() {
    if (!userData->loadSave) {
        Debug::Log("[User] Load(). No loading of UserData in editor.");
        return userData;
    }
    const Data::FileData file = Data::GetFileData(fileNameTag, userData->dataLocation);
    const auto saved = std::make_shared<UserData>(Data::Load<UserData>(file, !Application::isEditor));
    // Null makes Initialize keep the record it already stored.
    return Data::dataLocation == Data::DataLocations::Cloud ? nullptr : LoadCheck(saved);
}

User::Record User::LoadCheck(Record record) {
    if (record->version == Game::details.version) {
        Debug::Log("[User] Load(). UserData loaded!");
        return record;
    }
    if (record->version == UserData::kNeverStored) {
        Debug::LogWarning(
            "[User] Load(). There was an error loading the UserData file OR there wasn't one. A new file has been "
            "set.");
    } else {
        Debug::Log("[User] Load(). Version didn't match up so we're saving a clean UserData file!");
    }
    return Save(New());
}

User::Record User::New() {
    // Made while the former record is still in use, since the constructor copies the location from
    // it.
    const auto record = std::make_shared<UserData>();
    record->LoadUserAchievementData("Default");
    Store(record);
    return record;
}

User::Record User::Save(Record record) {
    if (!record->loadSave) {
        Debug::Log("[User] Save(). No saving of UserData in editor.");
        return record;
    }
    record->version = Game::details.version;
    Data::Save(Data::GetFileData(fileNameTag, userData->dataLocation), *record, !Application::isEditor);
    return record;
}

void User::Delete() {
    const std::string path = Data::GetFileData(fileNameTag).fullPath;
    std::error_code error;
    // A missing file and a failed removal both give false; `error` tells them apart.
    if (std::filesystem::remove(path, error)) {
        Debug::Log("[User] Delete(). UserData deleted.");
    } else if (error) {
        Debug::LogError("[User] Delete(). Could not delete {}: {}", path, error.message());
    } else {
        Debug::Log("[User] Delete(). No such file to delete. File was: {}.", path);
    }
}

}  // namespace palisk
