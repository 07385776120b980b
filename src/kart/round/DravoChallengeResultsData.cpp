/*
 * Turns a kart's finish into money and unlocks on its player's progress. AddUser opens a record
 * when a kart is built, ProcessResults settles it once, and the take-down award then tops it up.
 * Sorting and that award read the places that ProcessResults has stored, so they have to come
 * after it.
 */
#include "kart/round/DravoChallengeResultsData.h"

#include "controller/players/zAirConsoleUser.h"
#include "kart/round/DravoChallengeData.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

using Record = DravoChallengeResultsData::UserResultsData;

void Record::CalculateTotalMoney() {
    totalMoney = pickUpMoney + takeDownMoney + prizeMoney + prestigeMoney + hiddenPackageMoney + mostTakeDownsMoney;
}

void Record::ProcessResults(const VehicleScript& kart, const DravoChallengeData& challenge) {
    position = kart.race->position;
    hasWon = position == 1;
    time = kart.race->timer;
    hasPrestige = time <= challenge.prestigeTime;
    forfeit = airConsoleUser->isRealUser && !airConsoleUser->IsPlaying();
    // Leaves before any money or unlock reaches the player. The place and the time are kept, so a
    // forfeit is still sorted among the others.
    if (forfeit) {
        pickUpMoney = takeDownMoney = hiddenPackageMoney = 0;
        return CalculateTotalMoney();
    }
    prizeMoney = hasWon ? kBonus : 0;
    prestigeMoney = hasPrestige ? kBonus : 0;
    CalculateTotalMoney();
    // A winner within the prestige time with two take-downs gets 10000 + 10000 + 2000 = 22000.
    airConsoleUser->AddMoney(totalMoney);

    zAirConsoleUserProgressData& progress = *airConsoleUser->data;
    challenges.push_back(fmt::format("Challenge{}", challenge.awards.ACChallenge));
    // Adds one flag for each name, in the same order, so that the two lists stay parallel.
    for (const std::string& each : challenges) challengesUnlocked.push_back(progress.UnlockChallenge(each));
    if (hasWon) vehicles.push_back(challenge.awards.ACVehicle);
    for (const std::string& each : vehicles) vehiclesUnlocked.push_back(progress.UnlockOperator(each));
}

// Pays the bonus alone, as the rest was paid by ProcessResults. If it ran before that, the bonus
// would be in the total as well and be paid twice.
void Record::MostTakeDowns() {
    hasMostTakeDowns = true;
    if (forfeit) return;
    mostTakeDownsMoney = kBonus;
    CalculateTotalMoney();
    airConsoleUser->AddMoney(kBonus);
}

std::shared_ptr<Record> DravoChallengeResultsData::AddUser(const VehicleScript& kart) {
    const auto record = userResults.emplace_back(std::make_shared<Record>());
    record->airConsoleUser = kart.airConsoleUser;
    record->name = kart.airConsoleUser->nickName;
    record->deviceID = kart.airConsoleUser->deviceID;
    record->modelName = kart.data->modelName;
    record->isAI = kart.data->isAI;
    return record;
}

void DravoChallengeResultsData::Sort() { std::ranges::stable_sort(userResults, {}, &Record::position); }

void DravoChallengeResultsData::AwardMostTakeDowns() {
    const auto best = std::ranges::min_element(
        userResults, {}, [](const auto& record) { return std::pair(-record->takeDowns, record->position); });
    if (best != userResults.end() && (*best)->takeDowns > 0) (*best)->MostTakeDowns();
}

}  // namespace palisk
