#pragma once

#include "controller/profile/UserData.h"

namespace palisk {

/// Holds the local profile, and loads and saves its file. All pointers are null until the game root has started it.
class User {
public:
    using Record = std::shared_ptr<UserData>;
    static constexpr std::string_view fileNameTag = "User";

    static inline Record userData;
    // The sections of `userData`.
    static inline UserDetailsData* details = nullptr;
    static inline UserProgressData* progress = nullptr;
    static inline UserStatisticsData* statistics = nullptr;
    static inline UserAchievementData* achievements = nullptr;

    /// Takes the root scene's record, then the saved one unless its `loadSave` is off.
    static Record Initialize(Record fromScene);
    /// Makes the record the one in use.
    static void Store(Record record);
    /// Null when the save-data store is set to the cloud.
    static Record Load();
    /// The record if this version of the game wrote it; else a clean one, which is saved.
    static Record LoadCheck(Record record);
    /// Puts a clean record with the default achievements in use.
    static Record New();
    static Record Save(Record record = userData);
    static void Delete();
};

}  // namespace palisk
