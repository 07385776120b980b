/*
 * Keeps each player's score and money during one run of a mission, and turns them into medals,
 * payment and unlocks at its end. Kills and money arrive through separate calls, and each change
 * of money ends in CalculateTotalMoney, which rebuilds both totals from their parts and raises
 * OnMoneyChanged. ProcessResults pays out the total as it stands at that call, so medal money
 * added later is not part of the payment.
 */
#include "sniper/mission/PaliskChallengeResultsData.h"

#include "controller/title/Vantor.h"
#include "sniper/mission/PaliskChallengeData.h"

namespace palisk {

namespace {

using Results = std::shared_ptr<UserResultsData>;

/// The higher score first; of two equal ones, that which took fewer kills.
auto BestFirst(int UserResultsData::*score) {
    return [score](const Results& a, const Results& b) {
        // The score is negated so that an ascending comparison puts the highest first: 5 head
        // shots with 9 kills gives (-5, 9), which comes before (-5, 12) and before (-4, 3).
        return std::pair(-(*a.*score), a->kills) < std::pair(-(*b.*score), b->kills);
    };
}

}  // namespace

UserResultsData::UserResultsData(const UserPtr& aPlayer, std::string aTimeStamp)
    : timeStamp(std::move(aTimeStamp)),
      name(aPlayer->nickName),
      deviceID(aPlayer->deviceID),
      airConsoleUser(aPlayer.get()) {}

void UserResultsData::AddKill(int anAmount, int) {
    kills += anAmount;
    killStreakData.AddKill(anAmount);
    if (killStreakData.kills >= 2) OnShowKillStreakCounter(killStreakData.kills);
}

void UserResultsData::AddHeadShot(int anAmount) {
    headShots += anAmount;
    // A head shot is a kill too, so it also feeds the streak.
    AddKill(anAmount);
}

void UserResultsData::Earn(int& part, int amount) {
    part += amount;
    CalculateTotalMoney();
}

void UserResultsData::AddKillStreakMoney(KillStreakData::Types aType, int aKills, int anAmount) {
    killstreaks.push_back(aType);
    killStreakMoney += anAmount;
    OnKillStreakAwarded(aType, aKills, anAmount);
    CalculateTotalMoney();
}

void UserResultsData::CalculateTotalMoney() {
    // Medal money stays out of the subtotal, so paying one medal cannot change who leads in the
    // subtotal.
    subTotal = headShotMoney + killMoney + killStreakMoney + bonusMoney;
    totalMoney = subTotal + completedMoney + prestigeMoney + intelMoney + medalsMoney;
    OnMoneyChanged();
}

void UserResultsData::Update() {
    if (killStreakData.Update()) killStreakData.Evaluate(airConsoleUser);
}

void UserResultsData::ProcessResults(PaliskChallengeProgressData::States aState,
                                     const PaliskChallengeData& aChallengeData) {
    // Meant for one call per result: a second one would pay the total again and append the unlocks
    // twice.
    state = aState;
    zAirConsoleUserProgressData& progress = *airConsoleUser->data;
    if (auto* goals = progress.GetChallengeProgress(aChallengeData.name)) {
        // Goals are or-ed in, so a weaker run never takes away what an earlier one reached.
        goals->completed |= aChallengeData.HasCompleted();
        goals->prestige |= aChallengeData.HasPrestige();
        goals->intel |= aChallengeData.HasIntel();
    }
    if (aChallengeData.HasCompleted()) {
        const PaliskAwardsData& awards = aChallengeData.awards;
        completedMoney = awards.money;
        prestigeMoney = aChallengeData.HasPrestige() ? awards.prestigeMoney : 0;
        intelMoney = aChallengeData.HasIntel() ? awards.intelMoney : 0;
        // An award of 3 unlocks "Mission3"; 0 or less unlocks no mission.
        if (awards.challenge > 0) challenges.push_back(fmt::format("Mission{}", awards.challenge));
        if (!awards.operatorName.empty()) operators.push_back(awards.operatorName);
    }
    CalculateTotalMoney();
    airConsoleUser->AddMoney(totalMoney);
    // One flag is pushed per name and in the same order, so both lists share their indices.
    for (const std::string& mission : challenges) challengesUnlocked.push_back(progress.UnlockChallenge(mission));
    for (const std::string& callsign : operators) operatorsUnlocked.push_back(progress.UnlockOperator(callsign));
    airConsoleUser->SaveData();
}

Results PaliskChallengeResultsData::AddUser(const UserPtr& aPlayer, std::string aTimeStamp) {
    return userResults.emplace_back(std::make_shared<UserResultsData>(aPlayer, std::move(aTimeStamp)));
}

bool PaliskChallengeResultsData::RemoveUser(const UserPtr& aPlayer) {
    return std::erase(userResults, aPlayer->resultsData) > 0;
}

void PaliskChallengeResultsData::Update() {
    for (const Results& each : userResults) each->Update();
}

void PaliskChallengeResultsData::AwardAllHighest() {
    AwardMostHeadShots();
    AwardMostKills();
    AwardHighestKillStreak();
    AwardHighestSubTotal();
}

void PaliskChallengeResultsData::Award(int UserResultsData::*score, bool UserResultsData::*medal) {
    if (userResults.empty()) return;
    // BestFirst sorts the best to the front, so the minimum is the winner. When score and kills
    // are both equal, the one listed earlier gets the medal.
    UserResultsData& best = **std::ranges::min_element(userResults, BestFirst(score));
    if (best.*score <= 0) return;
    best.*medal = true;
    best.AddMedalMoney(Vantor::Ensure().gameData->medalBonus);
}

void PaliskChallengeResultsData::SortOnTotalMoney() {
    // A stable sort keeps players with equal money and equal kills in their present order.
    std::ranges::stable_sort(userResults, BestFirst(&UserResultsData::totalMoney));
}

}  // namespace palisk
