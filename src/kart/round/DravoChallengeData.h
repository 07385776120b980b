#pragma once

#include "framework/flow/ChallengeData.h"
#include "kart/round/DravoChallengeProgressData.h"
#include "kart/round/DravoChallengeResultsData.h"

namespace palisk {

struct AmbientData;

/// A kart challenge: its tuning, and the standings and results of the round that is played on it.
class DravoChallengeData : public ChallengeData {
public:
    /// Throws when no kart challenge is current.
    static DravoChallengeData& Current();

    std::shared_ptr<AmbientData> ambientData;  // may be null
    DravoChallengeProgressData progress;
    DravoChallengeResultsData results;
    int laps = 3;
    float startTime = 0;  // game seconds at activation
    float aiHealthMultiplier = 1;
    float aiSpeedMultiplier = 1;

    virtual int GetLaps() const { return laps; }
};

}  // namespace palisk
