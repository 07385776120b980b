/*
 * Holds the challenge that the scene plays and forwards calls to it; with none current they do
 * nothing. Create retires the old challenge before it sets and initialises the new one, and
 * OnFrame ticks whichever is current.
 */
#include "framework/flow/Challenges.h"

#include "engine/core/Frame.h"
#include "framework/flow/ChallengeData.h"
#include "framework/time/RealTimeCall.h"

namespace palisk {
namespace {

void CheatEnd(std::string_view result) {
    if (Challenges::challengeData) Challenges::challengeData->CheatEnd(result);
}

}  // namespace

REGISTER_MANAGER(Challenges);

void Challenges::Create(std::shared_ptr<ChallengeData> challenge) {
    Debug::Log("[Challenges] Create().");
    Ensure().Retire();
    challengeData = std::move(challenge);
    if (challengeData) challengeData->Initialize();
}

// The pointer is cleared only after Destroy, so Destroy still finds its challenge current. The
// copy in `retired` keeps the object alive afterwards. A second call finds nothing current and
// returns.
void Challenges::Retire() {
    if (!challengeData) return;
    retired.push_back(challengeData);
    Frame::Guard(this, "Destroy", [] { challengeData->Destroy(); });
    challengeData.reset();
}

void Challenges::Start() {
    if (challengeData) challengeData->Start();
}

void Challenges::Activate() {
    if (challengeData) challengeData->Activate();
}

void Challenges::End() {
    if (challengeData) challengeData->End();
}

void Challenges::OnFrame() {
    if (challengeData) challengeData->Update();
}

void Challenges::CheatEndVictory() { CheatEnd("Victory"); }

void Challenges::CheatEndDefeat() { CheatEnd("Defeat"); }

void Challenges::CheatEndGameOver() { CheatEnd("GameOver"); }

void Challenges::DelayMethod(float seconds, DelayMethodDelegate call) {
    Ensure().Run(CallAfterRealSeconds(seconds, std::move(call)));
}

}  // namespace palisk
