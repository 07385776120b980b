/*
 * Builds a player's starting lists of challenges, operators and weapons from the title's game
 * data, then answers look-ups and applies unlocks and purchases on them. The public methods mostly
 * hand a list and a pointer to one of its fields to the shared templates at the top, so the lists
 * follow the same rules. Operators and weapons are paid from the one `money` field, which Buy
 * lowers through a reference.
 */
#include "controller/players/zAirConsoleUserProgressData.h"

#include "controller/title/Vantor.h"
#include "engine/assets/Resources.h"
#include "engine/core/Serialization.h"
#include "framework/debug/Debug.h"
#include "framework/game/Game.h"
#include "framework/text/TextUtils.h"

namespace palisk {

REGISTER_CLASS(zAirConsoleUserProgressData, Asset, version, buildNumber, tutorialActive, team, teamOperator, position,
               operatorName, primaryWeapon, secondaryWeapon, specialWeapon, color, storedItem, oldItem, money, xp,
               challenges, operators, weapons);

namespace {

using Progress = zAirConsoleUserProgressData;

constexpr int kStartingMoney = 1000;
constexpr int kCheatMoney = 1'000'000;

// The pointer leads into the list itself, so growing or refilling the list ends its life. Where a
// name occurs twice, the first entry wins.
auto* Find(auto& list, std::string_view name) {
    const auto found = std::ranges::find_if(list, [&](const auto& entry) { return entry.name == name; });
    return found != list.end() ? &*found : nullptr;
}

/// A field of the first entry of that name.
template <class Entry, class T>
T Read(const std::vector<Entry>& list, std::string_view name, T Entry::*field, T otherwise = {}) {
    const Entry* entry = Find(list, name);
    return entry ? entry->*field : otherwise;
}

/// Sets a flag on the first entry of that name that lacks it.
template <class Entry>
bool Grant(std::vector<Entry>& list, std::string_view name, bool Entry::*flag) {
    for (Entry& entry : list) {
        // The assignment's own value, true, is the result. False therefore covers both an unknown
        // name and a flag that was set before.
        if (entry.name == name && !(entry.*flag)) return entry.*flag = true;
    }
    return false;
}

void RemoveNewTag(auto& list, std::string_view name) {
    for (auto& entry : list) {
        if (entry.name == name) entry.isNew = false;
    }
}

bool IsAffordable(const auto& list, std::string_view name, int money) {
    const auto* entry = Find(list, name);
    return entry && money >= entry->cost;
}

template <class Entry>
bool Buy(std::vector<Entry>& list, std::string_view name, int& money, std::string_view tooDear) {
    // An unknown name reads as cost 0 and gets past the money check unless money is negative;
    // Grant then refuses it.
    const int cost = Read(list, name, &Entry::cost);
    if (money < cost) {
        Debug::LogError("[zAirConsoleUserProgressData] {}", tooDear);
        return false;
    }
    // Money is taken after the flag has been set, so a refused purchase costs nothing. With money
    // 1000 and cost 400, the first call leaves 600; a second finds the item bought, gives false
    // and leaves 600.
    if (!Grant(list, name, &Entry::bought)) return false;
    money -= cost;
    return true;
}

template <class Entry>
Entry ForSale(const auto& offer) {
    // Designated initialisers must keep the order in which the fields are declared. Both entry
    // types share these fields; those left out keep their defaults, such as an unlockedInMission
    // of 1 and an empty weapon type.
    return {.name = offer.name,
            .unlocked = offer.unlocked,
            .isNew = offer.isNew,
            .bought = offer.bought,
            .cost = offer.cost,
            .costAsString = TextUtils::FormatMoney(offer.cost)};
}

std::string GenericHolder(int funds, const auto& list) {
    return Json::Object({{"funds", funds}, {"data", ToJson(list)}}).Dump();
}

}  // namespace

std::shared_ptr<Progress> Progress::FromTemplate() {
    auto copy = CloneAsset(Resources::Load<Progress>("zAirConsoleUserProgressData"));
    // The constructor has already applied the defaults to this new object, so just the clone needs
    // the call below.
    if (!copy) return std::make_shared<Progress>();
    copy->SetDefaultData();
    return copy;
}

void Progress::SetDefaultData() {
    // The constructor comes through here too, possibly before Vantor exists. The lists then stay
    // empty and the field defaults stand, for example money 250 instead of 1000.
    if (!Vantor::Instance()) return;
    const PaliskGameData& gameData = *Vantor::Instance()->gameData;

    position = 0;
    team.overview.SetOperator(PaliskData::Operators::LoneWolf);
    team.tactical.SetOperator(PaliskData::Operators::Carmine);
    team.support.SetOperator(PaliskData::Operators::Ghost);
    team.assault.SetOperator(PaliskData::Operators::Hammer);

    // Cleared first, because the defaults may be applied more than once to one object and would
    // otherwise double the entries. The fields not given here keep their defaults, so unlockedFrom
    // starts as "Default".
    challenges.clear();
    for (const auto& mission : gameData.missions)
        challenges.push_back({mission.mission, mission.unlocked, mission.isNew});
    operators.clear();
    for (const auto& offer : gameData.operators) {
        operators.emplace_back(ForSale<OperatorProgress>(offer)).unlockedInMission = offer.unlockedInMission;
    }
    weapons.clear();
    for (const auto* offers : {&gameData.primaryWeapons, &gameData.secondaryWeapons}) {
        for (const auto& offer : *offers) weapons.push_back(ForSale<WeaponProgress>(offer));
    }

    money = kStartingMoney;
    ResetWeapons();
    // This has to come last: it raises the money just set from 1000 to 1000000 and opens the
    // entries filled in above.
    if (Game::helpers.unlockAllOnConnect) CheatUnlockAll();
}

void Progress::ResetWeapons() { primaryWeapon = secondaryWeapon = specialWeapon = "None"; }

void Progress::CheatUnlockAll() {
    money = kCheatMoney;
    for (ChallengeProgress& entry : challenges) entry.unlocked = true;
    for (OperatorProgress& entry : operators) entry.unlocked = entry.bought = true;
    for (WeaponProgress& entry : weapons) entry.unlocked = entry.bought = true;
}

bool Progress::UnlockChallenge(std::string_view name) { return Grant(challenges, name, &ChallengeProgress::unlocked); }

Progress::ChallengeProgress* Progress::GetChallengeProgress(std::string_view name) { return Find(challenges, name); }

void Progress::RemoveChallengeNewTag(std::string_view name) { RemoveNewTag(challenges, name); }

bool Progress::IsChallengeAvailable(std::string_view name) const {
    // For a challenge, available means unlocked; for operators and weapons it means bought.
    return Read(challenges, name, &ChallengeProgress::unlocked);
}

bool Progress::UnlockOperator(std::string_view name) { return Grant(operators, name, &OperatorProgress::unlocked); }

bool Progress::BuyOperator(std::string_view name) {
    return Buy(operators, name, money,
               "BuyOperator(). You don't have enough money - which is odd since you should not be here if you don't... "
               "CHECK BEFORE BUY - this is a fallback");
}

int Progress::GetOperatorCost(std::string_view name) const { return Read(operators, name, &OperatorProgress::cost); }

void Progress::RemoveOperatorNewTag(std::string_view name) { RemoveNewTag(operators, name); }

bool Progress::IsOperatorNew(std::string_view name) const { return Read(operators, name, &OperatorProgress::isNew); }

bool Progress::IsOperatorUnlocked(std::string_view name) const {
    return Read(operators, name, &OperatorProgress::unlocked);
}

bool Progress::IsOperatorAvailable(std::string_view name) const {
    return Read(operators, name, &OperatorProgress::bought);
}

bool Progress::IsOperatorAffordable(std::string_view name) const { return IsAffordable(operators, name, money); }

std::string Progress::GetOperatorData() const { return GenericHolder(money, operators); }

bool Progress::UnlockWeapon(std::string_view name) { return Grant(weapons, name, &WeaponProgress::unlocked); }

bool Progress::BuyWeapon(std::string_view name) {
    return Buy(weapons, name, money, "BuyWeapon(). You don't have enough money. Cancelled...");
}

int Progress::GetWeaponCost(std::string_view name) const { return Read(weapons, name, &WeaponProgress::cost); }

std::string Progress::GetWeaponCostAsString(std::string_view name) const {
    // The fallback has to be a std::string, as T is deduced from the field and from this argument,
    // and a plain literal would make the two disagree.
    return Read(weapons, name, &WeaponProgress::costAsString, std::string("$0"));
}

void Progress::RemoveWeaponNewTag(std::string_view name) { RemoveNewTag(weapons, name); }

bool Progress::IsWeaponNew(std::string_view name) const { return Read(weapons, name, &WeaponProgress::isNew); }

bool Progress::IsWeaponUnlocked(std::string_view name) const { return Read(weapons, name, &WeaponProgress::unlocked); }

bool Progress::IsWeaponAvailable(std::string_view name) const { return Read(weapons, name, &WeaponProgress::bought); }

bool Progress::IsWeaponAffordable(std::string_view name) const { return IsAffordable(weapons, name, money); }

std::string Progress::GetWeaponsData() const { return GenericHolder(money, weapons); }

int Progress::GetWeaponSaveData(std::string_view name) const {
    Debug::LogWarning("Trying to get weapon save data for {}", name);
    return 0;
}

}  // namespace palisk
