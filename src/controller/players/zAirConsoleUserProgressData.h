#pragma once

#include "controller/title/PaliskData.h"

namespace palisk {

/// One player's money, choices, unlocks and purchases; stored with the service. The kart title keeps its cars in the
/// operator list. Look-ups go by exact name, and give null, 0, false or "$0" for an unknown one.
class zAirConsoleUserProgressData : public Asset {
public:
    struct ChallengeProgress {
        std::string name;
        bool unlocked = false;
        bool isNew = true;
        std::string unlockedFrom = "Default";  // in a merged list, the nickname of who has it unlocked
        bool completed = false;
        bool prestige = false;
        bool intel = false;
    };
    struct OperatorProgress {
        std::string name;
        bool unlocked = false;
        int unlockedInMission = 1;
        bool isNew = true;
        bool bought = false;
        int cost = 0;
        std::string costAsString;
    };
    struct WeaponProgress {
        std::string name;
        std::string type;  // always empty
        bool unlocked = false;
        bool isNew = true;
        bool bought = false;
        int cost = 0;
        std::string costAsString;
    };

    std::string version = "0.0";  // of the build that last stored or reset it
    int buildNumber = 0;
    bool tutorialActive = true;
    PaliskData team;
    PaliskData::TeamOperator teamOperator;
    int position = 0;  // 1 to 4; 0 for none
    std::string operatorName = "LoneWolf";
    std::string primaryWeapon = "None";
    std::string secondaryWeapon = "None";
    std::string specialWeapon = "None";
    Color color = kBlack;
    std::string storedItem;  // what a set-up dialog is about, or the choice to put back on a cancel
    std::string oldItem;     // the car held before a buy dialog
    int money = 250;
    int xp = 0;
    std::vector<ChallengeProgress> challenges;
    std::vector<OperatorProgress> operators;
    std::vector<WeaponProgress> weapons;  // the primary ones first

    zAirConsoleUserProgressData() { SetDefaultData(); }
    /// A copy of the title's template asset with the default data applied.
    static std::shared_ptr<zAirConsoleUserProgressData> FromTemplate();

    /// Fills the lists from the title's game data and gives the starting money; nothing while Vantor does not exist.
    void SetDefaultData();
    void ResetWeapons();
    void CheatUnlockAll();

    /// The Unlock operations give false when there was nothing to unlock.
    bool UnlockChallenge(std::string_view name);
    ChallengeProgress* GetChallengeProgress(std::string_view name);
    void RemoveChallengeNewTag(std::string_view name);
    bool IsChallengeAvailable(std::string_view name) const;

    bool UnlockOperator(std::string_view name);
    /// False, and nothing changes, when it is too dear, unknown or owned already.
    bool BuyOperator(std::string_view name);
    int GetOperatorCost(std::string_view name) const;
    void RemoveOperatorNewTag(std::string_view name);
    bool IsOperatorNew(std::string_view name) const;
    bool IsOperatorUnlocked(std::string_view name) const;
    /// Owned.
    bool IsOperatorAvailable(std::string_view name) const;
    bool IsOperatorAffordable(std::string_view name) const;
    /// The list for the phone, as JSON text: {funds, data}.
    std::string GetOperatorData() const;

    bool UnlockWeapon(std::string_view name);
    bool BuyWeapon(std::string_view name);
    int GetWeaponCost(std::string_view name) const;
    std::string GetWeaponCostAsString(std::string_view name) const;
    void RemoveWeaponNewTag(std::string_view name);
    bool IsWeaponNew(std::string_view name) const;
    bool IsWeaponUnlocked(std::string_view name) const;
    bool IsWeaponAvailable(std::string_view name) const;
    bool IsWeaponAffordable(std::string_view name) const;
    std::string GetWeaponsData() const;
    /// Weapons have no saved values of their own: warns and gives 0.
    int GetWeaponSaveData(std::string_view name) const;
};
REFLECT(zAirConsoleUserProgressData::ChallengeProgress, name, unlocked, isNew, unlockedFrom, completed, prestige,
        intel);
REFLECT(zAirConsoleUserProgressData::OperatorProgress, name, unlocked, unlockedInMission, isNew, bought, cost,
        costAsString);
REFLECT(zAirConsoleUserProgressData::WeaponProgress, name, type, unlocked, isNew, bought, cost, costAsString);

}  // namespace palisk
