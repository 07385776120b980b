#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

/// The title's data asset "VantorAir": what there is to play and to buy, from which every player's progress starts.
/// The kart title lists its cars as operators.
class PaliskGameData : public Asset {
public:
    struct MissionData {
        int index = 0;
        int intReference = 0;  // the number in the name; -1 when there is none
        std::string mission;   // the name of the mission's asset: "Mission" and a number
        bool unlocked = false;
        bool isNew = false;
    };
    struct OperatorData {
        int index = 0;
        std::string name;
        bool unlocked = false;
        int unlockedInMission = 1;
        bool isNew = true;
        bool bought = false;
        int cost = 0;
    };
    struct WeaponData {
        int index = 0;
        std::string name;
        bool unlocked = false;
        bool isNew = true;
        bool bought = false;
        int cost = 0;
    };

    std::vector<MissionData> missions;  // in carousel order
    std::vector<OperatorData> operators;
    std::vector<WeaponData> primaryWeapons;
    std::vector<WeaponData> secondaryWeapons;
    std::vector<WeaponData> specialWeapons;
    int killBonus = 50;
    int headShotBonus = 50;
    int medalBonus = 1000;
    bool useOption3 = false;  // switches the multipliers below on
    float attackRateMultiplier = 1;
    float onePlayerAccuracyMultiplier = 1;
    float twoPlayerAccuracyMultiplier = 1;
    float threePlayerAccuracyMultiplier = 1;
    float fourPlayerAccuracyMultiplier = 1;

    float GetAttackRateMultiplier() const { return useOption3 ? attackRateMultiplier : 1; }
    float GetAccuracyMultiplier(int playerCount) const;

    /// Numbers the missions and operators, so that the data need not.
    void OnLoaded() override;
};
REFLECT(PaliskGameData::MissionData, index, intReference, mission, unlocked, isNew);
REFLECT(PaliskGameData::OperatorData, index, name, unlocked, unlockedInMission, isNew, bought, cost);
REFLECT(PaliskGameData::WeaponData, index, name, unlocked, isNew, bought, cost);

/// What winning a mission gives each player.
struct PaliskAwardsData {
    int money = 0;
    int prestigeMoney = 0;     // for beating the prestige time
    int intelMoney = 0;        // for meeting the intel goal
    int challenge = 0;         // number of the mission it unlocks; 0 or less for none
    std::string operatorName;  // the operator it unlocks; empty for none
};
REFLECT(PaliskAwardsData, money, prestigeMoney, intelMoney, challenge, operatorName);

}  // namespace palisk
