/*
 * Loads the database files when the manager is created and answers look-ups by trying them in
 * order. Find hands back a record together with the file that holds it, because Get shares the
 * record through that owner.
 */
#include "framework/database/GameData.h"

#include "engine/assets/Resources.h"

namespace palisk {
namespace {

constexpr std::string_view kDatabasePath = "Data/GameDataBase";

}  // namespace

REGISTER_MANAGER(GameData, EditInPlaymode);

void GameData::OnManagerCreate() {
    if (EditInPlaymode) Debug::LogError("[GameData] Data base editing is enabled in Playmode! Be carefull!");
    std::vector<std::string> paths = Resources::List(kDatabasePath);
    // Put first, so that its record wins when another file has one of the same type and name.
    paths.emplace(paths.begin(), kDatabasePath);
    for (const std::string& path : paths) {
        const auto file = Resources::Load<GameDataBase>(path);
        // The clone keeps changes made by reference out of the loaded asset.
        if (file) gameDataBase.push_back(EditInPlaymode ? file : CloneAsset(file));
    }
}

GameData::Found GameData::Find(const Type& recordType, std::string_view name) {
    for (const auto& file : Ensure().gameDataBase) {
        if (void* record = file->Find(recordType, name, "GameData")) return {file.get(), record};
    }
    return {};
}

GameData::Found GameData::FindOrReport(const Type& recordType, std::string_view name) {
    const Found found = Find(recordType, name);
    if (!found.record) GameDataObject::ReportMissing(recordType, name, false);  // the game database logs no miss
    return found;
}

}  // namespace palisk
