#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace palisk {

class DravoChallengeData;
class VehicleScript;
class zAirConsoleUser;

/// What each kart of a round has achieved and earned.
struct DravoChallengeResultsData {
    struct UserResultsData {
        static constexpr int kTakeDownMoney = 1000;
        static constexpr int kBonus = 10000;  // for a win, for prestige, for the package and for the most take-downs

        std::string name;  // the player's nickname
        int deviceID = 0;
        std::shared_ptr<zAirConsoleUser> airConsoleUser;
        std::string modelName;
        bool isAI = false;

        int position = 0;  // from 1
        bool hasWon = false;
        float time = 0;  // seconds
        bool newRecord = false;
        bool hasPrestige = false;
        int deaths = 0;
        int takeDowns = 0;
        bool hasMostTakeDowns = false;
        bool hiddenPackage = false;
        bool forfeit = false;  // its phone came back beyond the player limit: the computer raced it, for nothing

        int pickUpMoney = 0;
        int takeDownMoney = 0;
        int prizeMoney = 0;
        int prestigeMoney = 0;
        int hiddenPackageMoney = 0;
        int mostTakeDownsMoney = 0;
        int totalMoney = 0;
        int bonusXP = 0;
        int XP = 0;
        bool levelUp = false;
        int newLevel = 0;

        // What it may unlock, and for each whether that changed the stored progress.
        std::vector<std::string> challenges;
        std::vector<bool> challengesUnlocked;
        std::vector<std::string> vehicles;
        std::vector<bool> vehiclesUnlocked;
        std::vector<std::string> weapons;
        std::vector<bool> weaponsUnlocked;

        void AddDeath(int amount) { deaths += amount; }
        /// Pays for one, whatever the amount.
        void AddTakeDown(int amount) {
            takeDowns += amount;
            takeDownMoney += kTakeDownMoney;
        }
        void AddPickUpMoney(int anAmount) { pickUpMoney += anAmount; }
        void AddTakeDownMoney(int anAmount) { takeDownMoney += anAmount; }
        void AddXP(int anAmount) { bonusXP += anAmount; }
        /// Pays whatever the state.
        void SetHiddenPackage(bool aState) {
            hiddenPackage = aState;
            hiddenPackageMoney = kBonus;
        }

        void CalculateTotalMoney();
        /// Settles the kart's finish on its player's progress, unless it is a forfeit. Of what comes later, only
        /// MostTakeDowns is paid.
        void ProcessResults(const VehicleScript& kart, const DravoChallengeData& challenge);
        void MostTakeDowns();
    };

    std::vector<std::shared_ptr<UserResultsData>> userResults;  // in build order until sorted

    std::shared_ptr<UserResultsData> AddUser(const VehicleScript& kart);
    /// By place.
    void Sort();
    /// To the better placed of equals; to nobody when there was no take-down.
    void AwardMostTakeDowns();
};

}  // namespace palisk
