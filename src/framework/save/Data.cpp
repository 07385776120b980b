#include "framework/save/Data.h"

#include "engine/assets/Files.h"
#include "engine/assets/Preferences.h"
#include "engine/core/Serialization.h"
#include "framework/debug/Debug.h"
#include "framework/extensions/StringExtensions.h"
#include "framework/game/Game.h"
#include "framework/save/Crypto.h"
#include "framework/save/SaveFiles.h"
#include "framework/save/SaveWarnings.h"
#include "framework/utils/Folders.h"

namespace palisk {
namespace {

using Locations = Data::DataLocations;

constexpr std::string_view kFileExtensions[] = {"dat", "json"};  // by file type

bool IsFile(Locations location) {
    return location == Locations::IndexDB || location == Locations::PersistantPath || location == Locations::LocalPath;
}

bool LoadFile(const std::string& path, Value into, bool decrypt) {
    if (Data::fileType == Data::FileTypes::JSON) return Utils::LoadJSONValue(path, into, decrypt);
    try {
        return Utils::LoadBinaryValue(path, into);
    } catch (const DataError&) {
        Utils::SetAside(path);
        return false;
    }
}

bool LoadPreference(const std::string& name, Value into, bool decrypt) {
    const std::optional<std::string> text = Preferences::Get(name);
    if (!text) return false;
    if (Utils::ReadSavedText(*text, into, decrypt)) return true;
    std::string aside = name + ".bad";
    for (int n = 2; Preferences::Get(aside); ++n) aside = fmt::format("{}.bad{}", name, n);
    Preferences::Set(aside, *text);
    Debug::LogError("[Data] Load(). The stored preference {} is unreadable and was set aside as {}.", name, aside);
    SaveWarnings::Warn(
        fmt::format("The saved {} could not be read. It is kept as {}, and a fresh one is used.", name, aside));
    return false;
}

/// No cloud service stands behind the location: nothing is loaded or saved.
void CheckCloud(const Data::FileData& file, std::string_view operation) {
    if (file.dataLocation == Locations::Cloud && file.cloudLocation != Data::CloudLocations::PlayFab) {
        Debug::Log("[Data] {}(). No such cloudLocation.", operation);
    }
}

}  // namespace

void Data::Initialize() {
    parentObject = SceneObject::FindInScene("_Data");
    if (!parentObject) parentObject = SceneObject::Create("_Data");
    parentObject->KeepAcrossScenes();
    UpdateSaveLocation();
    cachedClasses.clear();
    cachedResources.clear();
    initialized = true;
    Debug::Log("[Data] Available...");
}

Locations Data::GetDataLocation() {
    if (Application::isEditor) return Locations::LocalPath;
    if (Game::platform.isMobile) return Locations::PersistantPath;
    return Game::platform.IsWebPlayer() ? Locations::Preferences : Locations::LocalPath;
}

Data::FileData Data::GetFileData(std::string_view tag, DataLocations location) {
    FileData file{location, cloudLocation};
    const std::string name = StringExtensions::CleanString(Game::details.name).append(tag);
    if (location == Locations::Cloud || location == Locations::Preferences) {
        fileType = FileTypes::JSON;
        file.fileName = name;
        file.fullPath = location == Locations::Cloud ? tag : name;
    }
    if (!IsFile(location)) return file;

    if (location == Locations::IndexDB) {
        Debug::Log(
            "[SettingsData] Initialize(). Savelocation is IndexDB. This is not the most ideal situation to save/load "
            "files. Only use this for games with user-generated-content");
    }
    file.dataPath = location == Locations::LocalPath ? Files::ApplicationData() / folderName : Files::PersistentData();
    if (location == Locations::LocalPath) Utils::CheckAndCreateDirectory(file.dataPath);
    file.fileName = fmt::format("{}.{}", name, kFileExtensions[int(fileType)]);
    file.fullPath = file.dataPath + "/" + file.fileName;
    return file;
}

bool Data::LoadValue(const FileData& file, Value into, bool decrypt) {
    bool loaded = false;
    if (IsFile(file.dataLocation)) {
        loaded = LoadFile(file.fullPath, into, decrypt);
        Debug::Log("[Data] Load(). {} loaded as {} from {}.", into.type->name, ToString(fileType), file.fullPath);
    } else if (file.dataLocation == Locations::Preferences) {
        loaded = LoadPreference(file.fullPath, into, decrypt);
        Debug::Log("[Data] Load(). {} loaded from the stored preferences.", into.type->name);
    }
    CheckCloud(file, "Load");
    return loaded;
}

bool Data::SaveValue(const FileData& file, Value record, bool encrypt) {
    const std::string_view className = record.type->name;
    bool saved = false;
    if (IsFile(file.dataLocation)) {
        saved = fileType == FileTypes::JSON ? Utils::SaveJSONValue(file.fullPath, record, encrypt)
                                            : Utils::SaveBinaryValue(file.fullPath, record);
        if (saved) Debug::Log("[Data] Save(). {} saved as {} to {}.", className, ToString(fileType), file.fullPath);
    } else if (file.dataLocation == Locations::Preferences) {
        const std::string text = WriteValue(record).Dump();
        saved = Preferences::Set(file.fullPath, encrypt ? Crypto::Encrypt(text) : text);
        if (saved) {
            Debug::Log("[Data] Save(). {} saved to the stored preferences.", className);
        } else {
            Debug::LogError("[Data] Save(). {} could not be saved to the stored preferences.", className);
        }
    }
    CheckCloud(file, "Save");
    return saved;
}

}  // namespace palisk
