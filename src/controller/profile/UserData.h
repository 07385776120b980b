// The local profile: it belongs to the machine that runs the game. A phone player's progress is not here.
#pragma once

#include "controller/achievements/AchievementData.h"
#include "controller/profile/ProfileEnums.h"
#include "framework/game/VehicleControllers.h"
#include "framework/save/Data.h"

namespace palisk {

struct UserDetailsData {
    std::string id;
    std::string name = "Guest";
    std::string email = "guest@example.invalid";
    std::string countryCode = "Unknown";
    std::string color = "Red";
    std::vector<std::string> newFeaturesSeen;

    /// Only for what the game's details list as a new feature.
    void AddFeatureSeen(const std::string& feature);
    bool HasFeatureSeen(const std::string& feature) const;
};
REFLECT(UserDetailsData, id, name, email, countryCode, color, newFeaturesSeen);

struct UserGeoLocationData {
    std::string ip = "Unknown";
    std::string country_code = "Unknown";
    std::string country_name = "Unknown";
    std::string region_code = "Unknown";
    std::string region_name = "Unknown";
    std::string city = "Unknown";
    int zip_code = 0;
    std::string time_zone = "Unknown";
    float latitude = 0;
    float longitude = 0;
    int metro_code = 0;
};
REFLECT(UserGeoLocationData, ip, country_code, country_name, region_code, region_name, city, zip_code, time_zone,
        latitude, longitude, metro_code);

struct UserProgressData {
    int money = 50000;
    int level = 1;
    int XP = 0;
    int score = 0;
    std::vector<int> unlockedCups{1, 2, 3};
    std::string challenge = "None";
    std::vector<int> unlockedChallenges{1, 2, 3, 4, 5, 6, 7, 8, 9};
    VehicleCars vehicle = VehicleCars::A7;
    VehicleControllers controller = VehicleControllers::UserDefault;
    CharacterTypes character = CharacterTypes::None;

    void Reset() {}
};
REFLECT(UserProgressData, money, level, XP, score, unlockedCups, challenge, unlockedChallenges, vehicle, controller,
        character);

/// Read and written by name, through Statistics.
struct UserStatisticsData {
    bool updateStatistics = false;
    int achievements = 0;
    float timePlayed = 0;  // seconds
    int gamesStarted = 0;
    int kills = 0;
    int deaths = 0;
    int hits = 0;
    int hitsReceived = 0;
    int highestLevel = 0;
    int highestScore = 0;
    int toysCollected = 0;
};
REFLECT(UserStatisticsData, updateStatistics, achievements, timePlayed, gamesStarted, kills, deaths, hits, hitsReceived,
        highestLevel, highestScore, toysCollected);

struct UserData {
    static constexpr const char* kNeverStored = "New";

    /// Starts at the location of the profile in use, if there is one.
    UserData();
    /// From the resource "Data/Achievements/" + name.
    void LoadUserAchievementData(std::string_view name);

    std::string version = kNeverStored;
    Data::DataLocations dataLocation = Data::DataLocations::LocalPath;
    bool loadSave = true;
    bool allowGeoLocation = false;
    UserDetailsData details;
    UserGeoLocationData geoLocation;
    UserProgressData progress;
    UserStatisticsData statistics;
    UserAchievementData achievements;
};
REFLECT(UserData, version, dataLocation, loadSave, allowGeoLocation, details, geoLocation, progress, statistics,
        achievements);

}  // namespace palisk
