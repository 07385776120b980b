// A kart challenge: its tuning, the standings and results of the round that is played on it, and that round's flow.
//
//     Initialize   the scene is loaded            Activate   the karts are released; weapons follow a little later
//     Start        the loading panel has gone     End        everyone is paid and saved; the results follow the outro
#pragma once

#include "engine/core/Routine.h"
#include "framework/flow/ChallengeData.h"
#include "kart/round/DravoAwardsData.h"
#include "kart/round/DravoChallengeProgressData.h"
#include "kart/round/DravoChallengeResultsData.h"

namespace palisk {

struct AmbientData;
struct TrackData;

class DravoChallengeData : public ChallengeData {
public:
    /// Something that a player has won in this round.
    struct UnlockData {
        enum class Types { Challenge, Vehicle, PrimaryWeapon, SecondaryWeapon };

        std::string nickName;
        int deviceID = -1;
        Types type = Types::Challenge;
        std::string value;  // the challenge's or the car's name
    };

    /// Throws when no kart challenge is current.
    static DravoChallengeData& Current();

    std::string ambient;                       // a preset of the game database; empty or "None" for none
    std::shared_ptr<AmbientData> ambientData;  // that preset, from Initialize on; may be null
    bool hasAmbient = false;
    DravoChallengeProgressData progress;
    DravoChallengeResultsData results;
    bool hasUnlockData = false;
    std::vector<UnlockData> unlockData;

    int laps = 3;
    float targetTime = 180;        // seconds to beat
    float prestigeTime = 120;      // seconds within which a finish earns a bonus
    float startTime = 0;           // game seconds at activation
    float aiHealthMultiplier = 1;  // Initialize sets the three multipliers of computer karts back to 1
    float aiSpeedMultiplier = 1;
    float aiDamageMultiplier = 1;
    std::vector<std::string> opponents;  // vehicle records. A cup ranks them by index: keep the list for all its races
    DravoAwardsData awards;

    // Part of the asset's format; no round reads them.
    std::string music;
    int hiddenPackage = 1;
    int takeDowns = 10;
    float lapTime = 60;  // seconds
    float playerDamageMultiplier = 1;
    float playerHealthMultiplier = 1;
    float playerSpeedMultiplier = 1;
    float playerRespawnDelay = 3.5f;  // seconds
    bool playerWeapons = true;
    float aiRespawnDelay = 3.5f;  // seconds
    bool aiWeapons = true;
    DravoAwardsPrestigeData awardsPrestige;

    void Initialize() override;
    void Start() override;
    /// These two act once.
    void Activate() override;
    void End() override;
    void Destroy() override;
    void CheatEnd(std::string_view aStringState) override;

    virtual float GetTargetTime() const { return targetTime; }
    virtual int GetLaps() const { return laps; }
    virtual const std::vector<UnlockData>& GetUnlockData() const { return unlockData; }

    /// Tints the scene's loose objects as the preset says.
    void SetAmbient();

protected:
    /// Assembles the track and makes its loose objects physical.
    std::shared_ptr<TrackData> BuildTrack();
    /// Unless sound effects are switched off.
    static void UnmuteWorld();

private:
    Routine HoldToWeaponsHot();
    void FinishEveryKart();
    void ProcessUnlockData();
    static Routine StartShowResults();
};

/// These two have the shared flow alone: no track and no karts.
class DravoChallengeBossData : public DravoChallengeData {};
class DravoChallengeTeamData : public DravoChallengeData {};

}  // namespace palisk
