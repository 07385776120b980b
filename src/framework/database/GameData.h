#pragma once

#include "framework/database/GameDataBase.h"
#include "framework/managers/Manager.h"

namespace palisk {

/// Looks records up in the game database: the asset "Data/GameDataBase", then every asset in the folder of that name,
/// so that each topic keeps a file of its own.
class GameData : public Manager<GameData, Lifetime::Run> {
public:
    /// A deep copy. An unknown name gives a default record without a line in the log; the missing-content listeners
    /// still hear of it.
    template <class T>
    static T Get(std::string_view name) {
        const void* record = FindOrReport(TypeOf<T>(), name).record;
        return record ? DeepCopy(*static_cast<const T*>(record)) : T{};
    }

    /// The same behind a pointer, never null. With `reference` it is the database's own record.
    template <class T>
    static std::shared_ptr<T> Get(std::string_view name, bool reference) {
        const Found found = FindOrReport(TypeOf<T>(), name);
        return found.record ? found.owner->Share(static_cast<T*>(found.record), reference) : std::make_shared<T>();
    }

    template <class T>
    static bool Has(std::string_view name) {
        return Find(TypeOf<T>(), name).record != nullptr;
    }

    /// Uses the loaded assets themselves, so that changes made by reference reach them.
    bool EditInPlaymode = false;

private:
    struct Found {
        GameDataObject* owner = nullptr;
        void* record = nullptr;
    };
    static Found Find(const Type& recordType, std::string_view name);
    static Found FindOrReport(const Type& recordType, std::string_view name);

    void OnManagerCreate() override;

    std::vector<std::shared_ptr<GameDataBase>> gameDataBase;  // one for each file
};

}  // namespace palisk
