/*
 * Carries a kart round from scene set-up to the results screen. The state goes from None to Active
 * in Activate and to Finished in End, and the guards of those two keep a repeated call from doing
 * anything. End settles the round in a fixed order: places, awards, sorting, saving, then unlocks,
 * as each step reads what the one before has written. What has to wait runs in two routines, one
 * for the weapons after the start and one for the outro and the results after the end.
 */
#include "kart/round/DravoChallengeData.h"

#include "camera_audio/audio/Audio.h"
#include "camera_audio/environment/AmbientData.h"
#include "combat/dynamics/Dynamics.h"
#include "controller/adverts/Advertisements.h"
#include "controller/players/zAirConsoleUser.h"
#include "framework/database/GameData.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/settings/Settings.h"
#include "framework/time/TimeLord.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"
#include "vehicles/track/Tracks.h"

namespace palisk {

REGISTER_CLASS(DravoChallengeData, ChallengeData, ambient, hasAmbient, music, hiddenPackage, laps, takeDowns, lapTime,
               targetTime, prestigeTime, playerDamageMultiplier, playerHealthMultiplier, playerSpeedMultiplier,
               playerRespawnDelay, playerWeapons, aiDamageMultiplier, aiHealthMultiplier, aiSpeedMultiplier,
               aiRespawnDelay, aiWeapons, opponents, awards, awardsPrestige);
REGISTER_CLASS(DravoChallengeBossData, DravoChallengeData);
REGISTER_CLASS(DravoChallengeTeamData, DravoChallengeData);

namespace {

constexpr float kWeaponsDelay = 4;          // game seconds after the start
constexpr float kOutroDelay = 5;            // real seconds after the end
constexpr float kOutroLength = 3;           // real seconds
constexpr float kResultsMusicVolume = -10;  // dB

using States = Challenges::States;

}  // namespace

// The cast gives null both for no challenge at all and for a challenge of another kind, so the one
// check covers both.
DravoChallengeData& DravoChallengeData::Current() {
    auto* current = dynamic_cast<DravoChallengeData*>(Challenges::challengeData.get());
    if (!current) throw std::logic_error("No kart challenge is current");
    return *current;
}

// The preset must be fetched before anything calls SetAmbient, which does nothing while
// ambientData is null. The listener holds a bare pointer to this object, so Destroy has to remove
// it under the same key.
void DravoChallengeData::Initialize() {
    aiSpeedMultiplier = aiDamageMultiplier = aiHealthMultiplier = 1;
    hasAmbient = !ambient.empty() && ambient != "None";
    ambientData = hasAmbient ? GameData::Get<AmbientData>(ambient, true) : nullptr;
    AmbientData::OnValidated.Add(this, [this](const AmbientData&) { SetAmbient(); });
    Audio::ResetSceneAudio();
    Environment::Current().reflectionIntensity = 0;
}

// The tint comes last, so that it is applied after the children of both parents have been
// processed.
std::shared_ptr<TrackData> DravoChallengeData::BuildTrack() {
    const std::shared_ptr<TrackData> track = Tracks::Create(*this);
    Dynamics::ProcessChildren(track->dynamicParent);
    Dynamics::ProcessChildren(track->staticParent);
    SetAmbient();
    return track;
}

// Also runs whenever a preset is validated, whichever one it is, so it must stay harmless to
// repeat: it sets values and adds nothing up.
void DravoChallengeData::SetAmbient() {
    if (!ambientData) return;
    for (const std::shared_ptr<Material>& material : Dynamics::Ensure().dynamicMaterials) {
        material->SetColor("_Color", ambientData->colorTint);
        material->SetFloat("_Boost", ambientData->colorBoost);
    }
}

void DravoChallengeData::UnmuteWorld() {
    if (Settings::audio.SoundEffects) Audio::MuteSFX3D(false);
}

// Pausing stays barred from here until Activate allows it, so the intro can't be paused.
void DravoChallengeData::Start() {
    Game::state.pauseAllowed = false;
    if (Game::helpers.skipCinematicIn) {
        Interface::Game();
    } else {
        Tracks::SetupTrackIntro();
    }
}

// Only a round in state None can be released. After End, even one that came before the release, a
// late call leaves the karts as they are.
void DravoChallengeData::Activate() {
    if (state != States::None) return;
    SetState(States::Active);
    startTime = Time::Now();
    Game::state.pauseAllowed = true;
    Vehicles::Freeze(false);
    Vehicles::AllowInput(true);
    Vehicles::EnableRace(true);
    Vehicles::EnableSound(true);
    Vehicles::EnableFloater(true);
    // With the skip switch on, the weapons are live at once. Otherwise they are switched off here
    // and HoldToWeaponsHot switches them on.
    Vehicles::EnableWeapons(Game::helpers.skipWeaponsCountDown);
    if (!Game::helpers.skipWeaponsCountDown) Challenges::Ensure().Run(HoldToWeaponsHot());
    Vehicles::EnableFight(true);
    UnmuteWorld();  // an advert may have ended after the scene was set up

    // Reads the phone of computer karts too, so every kart needs an airConsoleUser. A shake value
    // of exactly 1 earns the small nitro; shaking is then closed for all, whether they earned it
    // or not.
    for (const Vehicles::Handle& kart : Vehicles::AllVehicles()) {
        zAirConsoleInput& phone = kart->airConsoleUser->Input;
        if (phone.shake == 1) kart->AddPower(VehiclePowers::NitroSmall);
        phone.AllowShake(false);
    }
    Advertisements::TrackEvent(Advertisements::TrackingTypes::GameStartOnce);
}

Routine DravoChallengeData::HoldToWeaponsHot() {
    co_await Seconds(kWeaponsDelay);
    // The round may end within the wait, and without this check the weapons would come on again
    // after the finish.
    if (state == States::Active) Vehicles::EnableWeapons(true);
}

// The state is set first, so that a call to End made while the karts are being finished returns at
// the guard. The take-down award needs each record's place and forfeit flag, so it follows
// FinishEveryKart, and saving follows the award so that its bonus is stored too.
void DravoChallengeData::End() {
    if (state == States::Finished) return;
    SetState(States::Finished);
    Vehicles::EnableFloater(false);
    FinishEveryKart();
    results.AwardMostTakeDowns();
    results.Sort();
    for (const Vehicles::Handle& kart : Vehicles::AllVehicles()) {
        kart->airConsoleUser->SaveData();
        kart->airConsoleUser->UpdateControllerData();
    }
    // Needs the sorted records, as it takes the first match of each kind.
    ProcessUnlockData();
    Challenges::Ensure().Run(StartShowResults());
    Audio::MusicVolume(kResultsMusicVolume);
    if (Settings::audio.SoundEffects) Audio::MuteSFX3D(true);
}

// In the order of the standings, as each takes the best place that is left.
void DravoChallengeData::FinishEveryKart() {
    // Refreshes the places first, since karts may have moved since the last update.
    progress.UpdatePositions();
    Vehicles::List karts = Vehicles::AllVehicles();
    std::ranges::stable_sort(karts, {}, [](const Vehicles::Handle& kart) {
        // False sorts before true, so Pending karts come last whatever place they hold, as
        // UpdatePositions gives them none. With karts at places 1 and 2 and a Pending one still at
        // 0, the order is 1, 2, Pending; by place alone the Pending kart would go first.
        return std::pair(kart->race->raceState == VehicleRaceData::RaceStates::Pending, kart->race->position);
    });
    for (const Vehicles::Handle& kart : karts) Vehicles::Finished(kart, true);
}

void DravoChallengeData::ProcessUnlockData() {
    using Record = DravoChallengeResultsData::UserResultsData;
    // Adds at most one entry for a kind: the best placed player whose first item changed the
    // stored progress. The names and the flags are parallel lists, so the front of one belongs to
    // the front of the other. An empty list, as a forfeit leaves, is passed over before front() is
    // called on it.
    const auto addFirst = [this](UnlockData::Types kind, auto Record::*names, auto Record::*unlocked) {
        for (const std::shared_ptr<Record>& record : results.userResults) {
            const std::vector<bool>& changed = *record.*unlocked;
            if (record->isAI || changed.empty() || !changed.front()) continue;
            unlockData.push_back({.nickName = record->name, .type = kind, .value = (*record.*names).front()});
            return;
        }
    };
    unlockData.clear();
    addFirst(UnlockData::Types::Challenge, &Record::challenges, &Record::challengesUnlocked);
    addFirst(UnlockData::Types::Vehicle, &Record::vehicles, &Record::vehiclesUnlocked);  // only the winner has any
    hasUnlockData = !unlockData.empty();
}

// The results appear 8 real seconds after the end: 5 until the outro, then 3 of it. Being static,
// the routine uses no member of the challenge while it waits.
Routine DravoChallengeData::StartShowResults() {
    Debug::LogWarning("[ChallengeScript] StartShowResults(). Waiting for result.");
    TimeLord::ResetTime();
    co_await RealSeconds(kOutroDelay);
    Interface::SetPanelActive("GamePanel", false);
    Tracks::SetupTrackOutro();
    co_await RealSeconds(kOutroLength);
    Interface::Results();
}

void DravoChallengeData::Destroy() {
    ChallengeData::Destroy();
    AmbientData::OnValidated.RemoveAll(this);
    // End is what lowered the music, so a round that is left before its end has no volume to
    // restore.
    if (state == States::Finished) Audio::MusicVolume(Settings::audio.MusicVolume);
}

// An unknown word leaves the outcome as it was but still ends the round. When the round is already
// finished, End returns at once and only the progress fields change.
void DravoChallengeData::CheatEnd(std::string_view aStringState) {
    using Outcomes = DravoChallengeProgressData::States;
    progress.finished = true;
    if (aStringState == "Victory") progress.state = Outcomes::Victory;
    if (aStringState == "Defeat") progress.state = Outcomes::Defeat;
    if (aStringState == "GameOver") progress.state = Outcomes::GameOver;
    End();
}

}  // namespace palisk
