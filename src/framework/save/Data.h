#pragma once

#include <functional>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace palisk {

/// Decides where and in which form a saved record lives on this platform. SaveFiles.h tells what happens on a failure.
///
///     auto profile = Data::Load<UserData>(Data::GetFileData("User"));
class Data {
public:
    enum class DataLocations { Cloud, IndexDB, PersistantPath, LocalPath, Preferences };
    enum class CloudLocations { PlayFab };
    enum class FileTypes { Binary, JSON };

    struct FileData {
        DataLocations dataLocation = DataLocations::LocalPath;
        CloudLocations cloudLocation = CloudLocations::PlayFab;
        std::string dataPath;  // the folder
        std::string fileName;
        std::string fullPath;  // or the name of the stored preference
    };

    static inline Ref<SceneObject> parentObject;
    static inline bool initialized = false;
    static inline DataLocations dataLocation = DataLocations::LocalPath;
    static inline CloudLocations cloudLocation = CloudLocations::PlayFab;
    static inline FileTypes fileType = FileTypes::JSON;
    static inline std::string folderName = "User";

    /// The JSON of records parsed from text data, by class and reference name.
    static inline std::map<std::string, std::map<std::string, std::string>> cachedClasses;
    /// By path; nothing for a resource that is known to be missing. The engine owns the assets.
    static inline std::map<std::string, std::optional<std::weak_ptr<Asset>>, std::less<>> cachedResources;

    static void Initialize();

    /// The usual location on this platform.
    static DataLocations GetDataLocation();
    static void UpdateSaveLocation(DataLocations location = GetDataLocation()) { dataLocation = location; }
    static void UpdateCloudLocation(CloudLocations location) { cloudLocation = location; }
    static FileData GetFileData(std::string_view tag = "", DataLocations location = dataLocation);

    template <class T>
    static T Load(const FileData& file, bool decrypt = true) {
        T record{};
        return LoadValue(file, ValueOf(record), decrypt) ? record : T{};
    }

    template <class T>
    static bool Save(const FileData& file, const T& record, bool encrypt = true) {
        return SaveValue(file, ValueOf(record), encrypt);
    }

private:
    static bool LoadValue(const FileData& file, Value into, bool decrypt);
    static bool SaveValue(const FileData& file, Value record, bool encrypt);
};
REFLECT_ENUM(Data::DataLocations, Cloud, IndexDB, PersistantPath, LocalPath, Preferences);
REFLECT_ENUM(Data::FileTypes, Binary, JSON);

}  // namespace palisk
