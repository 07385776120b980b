#include "kart/round/DravoChallengeData.h"

namespace palisk {

REGISTER_CLASS(DravoChallengeData, ChallengeData, laps, aiHealthMultiplier, aiSpeedMultiplier);

DravoChallengeData& DravoChallengeData::Current() {
    auto* current = dynamic_cast<DravoChallengeData*>(Challenges::challengeData.get());
    if (!current) throw std::logic_error("No kart challenge is current");
    return *current;
}

}  // namespace palisk
