/*
 * Holds the settings in use and moves them between the root scene, the settings file and the
 * running game. Initialize stores the scene's record first, because that record says whether a
 * saved one is to be loaded at all. Store is the one place where a record is checked and applied,
 * while Load and LoadCheck settle which record that is. A file from another version of the game is
 * replaced by defaults.
 */
#include "framework/settings/Settings.h"

#include "framework/debug/Debug.h"
#include "framework/game/GameScript.h"
#include "framework/utils/Properties.h"

namespace palisk {
namespace {

Data::FileData File() { return Data::GetFileData(Settings::kFileNameTag, Settings::settingsData.dataLocation); }

// Load and Save both ask this, so that a file is read in the form in which it was written.
bool IsEnciphered() { return !Application::isEditor; }

// Works on a copy, so saving does not switch off the modes in the running game.
SettingsData WithoutDeveloperSwitches(SettingsData record) {
    record.gameSpecifics.DebugMode = false;
    record.gameSpecifics.Cheats = false;
    return record;
}

/// A damaged or edited file may hold any number for a choice. Outside the choices there are, it takes what a new file
/// holds, so that neither the appliers nor the menus meet a choice without a name.
void KeepToTheChoices(Value stored, Value fresh, std::string_view name) {
    const Type& type = *stored.type;
    if (type.kind == Type::Kind::Record) {
        // Both values have the same type, so their fields pair up by index. A stored ControlScheme
        // of 7 becomes Keyboard, the default.
        const std::vector<NamedValue> fields = FieldsOf(stored), defaults = FieldsOf(fresh);
        for (std::size_t i = 0; i < fields.size(); ++i)
            KeepToTheChoices(fields[i].value, defaults[i].value, fields[i].name);
    } else if (type.kind == Type::Kind::Enum && !type.FindEnumerator(ReadInteger(stored))) {
        Debug::LogWarning("[Settings] {} {} is no choice; {} is used.", name, ReadInteger(stored),
                          type.EnumeratorName(ReadInteger(fresh)));
        WriteInteger(stored, ReadInteger(fresh));
    }
}

}  // namespace

const SettingsData& Settings::Initialize(const SettingsData& fromScene) {
    Store(fromScene);
    // File() reads this location, and the scene's record has just overwritten it, so it must be
    // set before Load. Storing the loaded record overwrites it again, hence the same line below.
    settingsData.dataLocation = Data::GetDataLocation();
    if (settingsData.loadSave) Store(Load());
    settingsData.dataLocation = Data::GetDataLocation();
    Debug::Log("[Settings] Available...");
    return settingsData;
}

void Settings::Store(const SettingsData& record) {
    settingsData = record;
    KeepToTheChoices(ValueOf(settingsData), ValueOf(SettingsData()), "settings");
    audio.Apply();  // its switches depend on each other, so they go in together
    Utils::UpdateAllProperties(ValueOf(settingsData));
    // Comes last, so that the script's copy holds the corrected values.
    if (Game::script) Game::script->settings = settingsData;
}

SettingsData Settings::Load() {
    if (!settingsData.loadSave) {
        Debug::Log("[Settings] Load(). No loading of SettingsData in editor.");
        return settingsData;
    }
    return LoadCheck(WithoutDeveloperSwitches(Data::Load<SettingsData>(File(), IsEnciphered())));
}

SettingsData Settings::LoadCheck(SettingsData record, bool store) {
    if (record.version == Game::details.version) {
        Debug::Log("[Settings] Load(). Settings loaded!");
    } else {
        if (record.version == SettingsData::kNeverSaved) {
            Debug::LogWarning(
                "[Settings] Load(). There was an error loading the profile file OR there wasn't one. A new file has "
                "been "
                "set.");
        } else {
            Debug::Log("[Settings] Load(). Version didn't match up so we're saving a clean settings file!");
        }
        // Nothing of a record from another version is kept. The defaults have `loadSave` on, so
        // Save writes them, and it stamps the version into this same record, which the caller then
        // receives.
        record = {};
        Save(record);
    }
    if (store) Store(record);
    return record;
}

SettingsData& Settings::Save(SettingsData& record) {
    if (!record.loadSave) {
        Debug::Log("[Settings] Save(). No saving of SettingsData in editor.");
        return record;
    }
    record.version = Game::details.version;
    // The version is stamped before this, since LoadCheck compares it at the next load.
    Data::Save(File(), WithoutDeveloperSwitches(record), IsEnciphered());
    return record;
}

void Settings::Delete() {
    const Data::FileData file = Data::GetFileData(kFileNameTag);
    std::error_code failure;
    // remove gives false without an error when the file is not there, so `failure` tells a missing
    // file from one that could not be deleted. With an empty data path no removal is tried.
    if (!file.dataPath.empty() && std::filesystem::remove(file.fullPath, failure)) {
        Debug::Log("[Settings] Delete(). SettingsData deleted.");
    } else if (failure) {
        Debug::LogError("[Settings] Delete(). Could not delete {}: {}", file.fullPath, failure.message());
    } else {
        Debug::Log("[Settings] Delete(). No such file to delete. File was: {}.", file.fullPath);
    }
}

}  // namespace palisk
