#pragma once

#include "controller/players/zAirConsoleUser.h"
#include "sniper/mission/KillStreakData.h"
#include "sniper/mission/PaliskChallengeProgressData.h"

namespace palisk {

class PaliskChallengeData;

/// What one player, or the stand-in on an unmanned post, has earned in one run of a mission.
struct UserResultsData {
    UserResultsData() = default;
    UserResultsData(const UserPtr& aPlayer, std::string aTimeStamp);

    std::string timeStamp;  // of the run
    std::string name;
    int deviceID = 0;
    Ref<zAirConsoleUser> airConsoleUser;  // weak, because the player holds this record
    PaliskChallengeProgressData::States state = PaliskChallengeProgressData::States::None;

    int headShots = 0;
    int kills = 0;  // head shots included
    int highestKillStreak = 0;
    std::vector<KillStreakData::Types> killstreaks;  // every tier paid
    KillStreakData killStreakData;
    std::vector<int> intel;

    // Medals
    bool hasMostHeadShots = false;
    bool hasMostKills = false;
    bool hasHighestKillStreak = false;
    bool hasHighestSubTotal = false;
    bool hasHighestTotal = false;

    int headShotMoney = 0;
    int killMoney = 0;
    int killStreakMoney = 0;
    int bonusMoney = 0;  // from crates
    int subTotal = 0;    // of those four
    int completedMoney = 0;
    int prestigeMoney = 0;
    int intelMoney = 0;
    int medalsMoney = 0;
    int totalMoney = 0;
    int fakeSubTotal = 0;  // where the results panel has counted to

    int bonusXP = 0;
    int XP = 0;
    bool levelUp = false;
    int newLevel = 0;

    // What this result unlocks, and for each whether it was new to the player.
    std::vector<std::string> challenges, operators, weapons;
    std::vector<bool> challengesUnlocked, operatorsUnlocked, weaponsUnlocked;

    Event<> OnMoneyChanged;
    Event<int> OnShowKillStreakCounter;                          // kills, from the second of a streak on
    Event<KillStreakData::Types, int, int> OnKillStreakAwarded;  // tier, kills, money

    /// These two count only; the money is added separately.
    void AddKill(int anAmount, int aMoneyAmount = 0);
    void AddHeadShot(int anAmount);

    void AddKillMoney(int anAmount) { Earn(killMoney, anAmount); }
    void AddHeadShotMoney(int anAmount) { Earn(headShotMoney, anAmount); }
    void AddBonusMoney(int anAmount) { Earn(bonusMoney, anAmount); }
    void AddMedalMoney(int anAmount) { Earn(medalsMoney, anAmount); }
    void AddKillStreakMoney(KillStreakData::Types aType, int aKills, int anAmount);
    void CalculateTotalMoney();

    void Update();
    /// Pays the player, marks goals and unlocks in their progress, and stores it.
    void ProcessResults(PaliskChallengeProgressData::States aState, const PaliskChallengeData& aChallengeData);

private:
    void Earn(int& part, int amount);
};

struct PaliskChallengeResultsData {
    using UserResultsData = palisk::UserResultsData;

    bool completed = false;
    bool prestige = false;
    bool intel = false;
    std::vector<std::shared_ptr<UserResultsData>> userResults;  // once the mission has ended, the richest first

    std::shared_ptr<UserResultsData> AddUser(const UserPtr& aPlayer, std::string aTimeStamp);
    /// False when the player's record is not listed.
    bool RemoveUser(const UserPtr& aPlayer);
    void Update();

    /// Every medal but the one for the highest total. A medal needs a score above 0.
    void AwardAllHighest();
    void AwardMostHeadShots() { Award(&UserResultsData::headShots, &UserResultsData::hasMostHeadShots); }
    void AwardMostKills() { Award(&UserResultsData::kills, &UserResultsData::hasMostKills); }
    void AwardHighestKillStreak() {
        Award(&UserResultsData::highestKillStreak, &UserResultsData::hasHighestKillStreak);
    }
    void AwardHighestSubTotal() { Award(&UserResultsData::subTotal, &UserResultsData::hasHighestSubTotal); }
    void AwardHighestTotal() { Award(&UserResultsData::totalMoney, &UserResultsData::hasHighestTotal); }
    void SortOnTotalMoney();

private:
    void Award(int UserResultsData::*score, bool UserResultsData::*medal);
};

}  // namespace palisk
