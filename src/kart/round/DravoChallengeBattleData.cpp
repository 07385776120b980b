/*
 * Runs a race round from the grid to the results. Initialize() builds the track, the computer
 * karts, the players' karts with their views and the pickups, and then holds everything still.
 * From there events drive it: a kart that finishes gets its place, time and results, a wreck is
 * counted, and each of them asks Evaluate() whether the round is over. The progress counters are
 * what that decision rests on, so building, wrecking and finishing must all keep them up. Phones
 * that join, leave or skip the intro have their views refreshed.
 */
#include "kart/round/DravoChallengeBattleData.h"

#include <numeric>

#include "camera_audio/cameras/CameraUtils.h"
#include "camera_audio/cameras/Cameras.h"
#include "controller/players/zAirConsole.h"
#include "engine/render/Camera.h"
#include "framework/extensions/ListExtensions.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "kart/items/ItemScript.h"
#include "kart/panels/KartPlayerPanelScript.h"
#include "kart/pickups/PickUps.h"
#include "kart/round/Lineup.h"
#include "panels/game/GamePanelScript.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"
#include "vehicles/track/TrackData.h"

namespace palisk {

REGISTER_CLASS(DravoChallengeBattleData, DravoChallengeData);

namespace {

using RaceStates = VehicleRaceData::RaceStates;

constexpr float kSecondsPerPlace = 0.5f;  // between the made-up times of computer karts

/// On the first free slot, which is also its place until it crosses the line.
Vehicles::Handle PutOnGrid(std::vector<int>& slots, const UserPtr& user, std::shared_ptr<VehicleData> record,
                           VehicleControllers driver, const std::string& prefix) {
    // The list must not be empty. Taking the slot out of it keeps two karts from sharing one; the
    // callers shuffle first, so the front is a random slot.
    const int slot = slots.front();
    slots.erase(slots.begin());
    const Vehicles::Handle kart = Vehicles::Create(user, std::move(record), driver, Lineup::GridSlot(slot));
    kart->Object()->name = prefix + kart->Object()->name;
    kart->race->position = slot;
    return kart;
}

/// For a player who has not been through the garage: one who joined in mid-cup, or a quick start.
void FillEmptyWeaponSlots(zAirConsoleUserProgressData& progress) {
    if (progress.primaryWeapon == "None") progress.primaryWeapon = "MachineGun";
    if (progress.secondaryWeapon == "None") progress.secondaryWeapon = "RocketLauncher";
}

void GiveView(const Vehicles::Handle& kart, Rect viewport) {
    const Cameras::Handle camera = Cameras::Create();
    const auto preset = Cameras::GetData<CameraData>(kart->data->cameraSetting);
    // Has to be set before the preset is handed to UpdateSettings().
    preset->settings = kart->data->name;
    Cameras::UpdateSettings(camera, preset, kart->vehicle);
    // The same rectangle goes to the player's panel below, so that panel and picture cover the
    // same part of the screen.
    camera->cameraComponent->rect = viewport;
    kart->AddCamera(camera);

    const auto overlay = Interface::CreatePlayerPanel(kart->Object()->name, viewport).As<KartPlayerPanelScript>();
    overlay->kart = kart;
    kart->AddPlayerPanel(overlay);
}

/// Not to a phone beyond the player limit, which keeps the view of its number.
void ShowOutcome(const VehicleScript& kart) {
    const zAirConsoleUser& user = *kart.airConsoleUser;
    if (user.isRealUser && user.IsPlaying())
        zAirConsole::instance->SetView(user.deviceID, kart.race->position == 1 ? "Finished" : "Failed");
}

void CongratulatePlayer(const VehicleScript& kart) {
    zAirConsoleUser& user = *kart.airConsoleUser;
    const bool won = kart.race->position == 1;
    // Set before the save and the controller update at the end, so that both find the new outcome.
    user.lastChallengeState = won ? "Victory" : "Defeat";
    if (kart.playerPanelScript) won ? kart.playerPanelScript->ShowSucces() : kart.playerPanelScript->ShowFail();
    ShowOutcome(kart);
    user.SaveData();
    user.UpdateControllerData();
}

}  // namespace

void DravoChallengeBattleData::Initialize() {
    DravoChallengeData::Initialize();
    const std::shared_ptr<TrackData> track = BuildTrack();

    const std::vector<UserPtr> players = Lineup::Players();
    Slots slots(Lineup::kGridSlots);
    // Counts from 1 because a slot number also serves as the kart's first place.
    std::iota(slots.begin(), slots.end(), 1);
    // Computers take their slots first and the rest is returned. Without them the players draw
    // from the whole grid.
    if (Game::helpers.AI) slots = BuildAIVehicles(slots, int(players.size()));
    BuildUserVehicles(slots, players);
    PickUps::ProcessChildren(track->dummies->Find("PickUps"));

    // Registered under this object, which Destroy() uses to take them all off again.
    Vehicles::OnVehicleDestroyed.Add(this, &DravoChallengeBattleData::OnVehicleDestroyed);
    Vehicles::OnVehicleFinished.Add(this, &DravoChallengeBattleData::OnVehicleFinished);
    zAirConsole::instance->OnPlayerAdded.Add(this, [](UserPtr) { ShowViews(); });
    zAirConsole::instance->OnPlayerRemoved.Add(this, [](UserPtr) { ShowViews(); });
    Interface::gamePanelScript->OnSequenceSkipped.Add(this, [] { ShowViews(); });

    // The karts are built but may not move, steer, race or be heard yet.
    Vehicles::Freeze(true);
    Vehicles::AllowInput(false);
    Vehicles::EnableRace(false);
    Vehicles::EnableSound(false);
    UnmuteWorld();
}

DravoChallengeBattleData::Slots DravoChallengeBattleData::BuildAIVehicles(Slots aStartPositions, int players) {
    ListExtensions::Shuffle(aStartPositions);
    // AIAmount is the size of the whole field: with 6 and two players, four computers are wanted.
    // The cap by the grid leaves a slot for each player, and the cap by the opponents keeps the
    // index below in range. A negative result builds none.
    const int wanted = std::min(std::min(Game::helpers.AIAmount, Lineup::kGridSlots) - players, int(opponents.size()));
    // Cups rank by device id, so the computers start below the master's -1 when it drives; placeholders start at -100.
    const int takenIDs = Lineup::SeatsTheMaster() ? 1 : 0;
    for (int number = 1; number <= wanted; ++number) {
        // The third computer gets -3, or -4 when the master has a seat.
        const auto user = std::make_shared<zAirConsoleUser>(-number - takenIDs);
        user->SetOperator(opponents[number - 1]);
        const auto record = Vehicles::GetData<VehicleData>(user->data->operatorName);
        record->isAI = true;
        // A computer's car takes its settings and upgrades by model name.
        record->settings = record->upgrades = record->modelName;
        user->nickName = record->displayName;

        const auto kart = PutOnGrid(aStartPositions, user, record, VehicleControllers::AI, fmt::format("AI{}", number));
        kart->AddFloater();
        kart->resultsData = results.AddUser(*kart);
        ++progress.AIBuilt;
    }
    return aStartPositions;
}

void DravoChallengeBattleData::BuildUserVehicles(Slots aStartPositions, const std::vector<UserPtr>& players) {
    ListExtensions::Shuffle(aStartPositions);
    for (const UserPtr& user : players) {
        FillEmptyWeaponSlots(*user->data);
        const std::string& car = user->data->operatorName;
        // Placeholders are numbered one above their playerID in the object's name; real users keep
        // theirs.
        const int number = user->isRealUser ? user->playerID : user->playerID + 1;
        const auto kart = PutOnGrid(aStartPositions, user, Vehicles::GetData<VehicleData>(car),
                                    Game::helpers.defaultVehicleController, fmt::format("Player{}", number));
        // Every phone left during the load: the round must still come to an end for those who return.
        if (!user->isRealUser && !zAirConsole::instance->disconnectedUsers.empty()) {
            kart->AddController(VehicleControllers::AI);
        }
        // Counts up before the call, so the first of two players asks for view 1 of 2.
        GiveView(kart, CameraUtils::GetRect(++progress.playersBuilt, int(players.size())));
        kart->AddFloater();
        kart->resultsData = results.AddUser(*kart);
        user->data->RemoveOperatorNewTag(car);
    }
}

// A phone beyond the player limit keeps its waiting view, also one that came back to find its seat taken by a phone
// that waited, while the computer races its kart.
void DravoChallengeBattleData::ShowViews() {
    for (const UserPtr& user : zAirConsole::instance->connectedUsers) {
        if (user->CheckPlayerLimit()) continue;
        // A phone without a kart waits, one whose kart has finished sees its outcome again, and
        // one that is still racing keeps the view it has.
        const Vehicles::Handle kart = Vehicles::GetVehicleScript(user);
        if (!kart) {
            zAirConsole::instance->SetView(user->deviceID, "WaitingForRace");
        } else if (kart->race->raceState == RaceStates::Finished) {
            ShowOutcome(*kart);
        }
    }
}

void DravoChallengeBattleData::Update() {
    if (state == Challenges::States::Active) progress.Update();
    // Once true it stays true, although karts that finish are no longer in the Racing state. With
    // no karts at all it is true at once.
    allStarted = allStarted || std::ranges::all_of(Vehicles::AllVehicles(), [](const Vehicles::Handle& kart) {
                     return kart->race->raceState == RaceStates::Racing;
                 });
}

void DravoChallengeBattleData::Evaluate() {
    // Events outside the active phase are still counted by their handlers but cannot end the
    // round.
    if (state == Challenges::States::Active && progress.IsBattleOver()) End();
}

void DravoChallengeBattleData::OnVehicleDestroyed(Ref<VehicleScript> aDestroyedVehicle, Ref<VehicleScript>) {
    const bool isAI = aDestroyedVehicle->data->isAI;
    ++(isAI ? progress.AIDestroyed : progress.playersDestroyed);
    // The take-down goes to the other side, whoever caused the wreck: a lost computer kart counts
    // for the players and a lost player for the computers.
    ++(isAI ? progress.playersTakeDowns : progress.AITakeDowns);
    Evaluate();
}

void DravoChallengeBattleData::OnVehicleFinished(Ref<VehicleScript> aVehicleScript, bool aForcedFinish) {
    VehicleScript& kart = *aVehicleScript;
    // A kart may be reported more than once; only the first report counts, or its results and the
    // counters would be doubled.
    if (kart.race->raceState == RaceStates::Finished) return;
    Debug::Log("[Challenges] VehicleFinished(). Vehicle was {}", kart.data->tag);
    Vehicles::EnableSound(false, aVehicleScript);
    Vehicles::EnableFight(false, aVehicleScript);
    Vehicles::EnableWeapons(false, aVehicleScript);
    // The computer drives the kart on after the finish, also a player's.
    kart.AddController(VehicleControllers::AI);

    // The state has to change before UpdatePositions() below, so that this kart is ranked as
    // finished.
    kart.race->raceState = RaceStates::Finished;
    kart.race->startTime = startTime;  // also for one that never reached the line
    kart.race->UpdateTimer();
    progress.UpdatePositions();  // the place is the order of finishing, whatever the standings said a frame ago
    ++(kart.data->isAI ? progress.AIFinished : progress.playersFinished);
    // Needs the place just settled and must precede the results. A computer that finished by
    // itself keeps its real time.
    if (kart.data->isAI && aForcedFinish) MakeUpTime(kart);

    kart.resultsData->ProcessResults(kart, *this);
    if (!kart.data->isAI) CongratulatePlayer(kart);
    if (kart.currentItem) kart.currentItem->Destroy();
    // Comes last because it may end the round, and by then this kart's results are in.
    Evaluate();
}

// Always too slow for prestige, and the later the lower the place.
void DravoChallengeBattleData::MakeUpTime(VehicleScript& kart) const {
    VehicleRaceData& race = *kart.race;
    // Keeps the real time, since the timer is overwritten below.
    race.sourceTimer = race.timer;
    race.raceOffset = race.position * kSecondsPerPlace;
    // With a prestige time of 60 and a timer of 40, place 3 gets 63 + 1.5 plus up to 0.5, so 64.5
    // to 65, and place 4 gets 66 to 66.5. A timer of 70 is kept as the base: place 3 then ends
    // between 71.5 and 72. For equal timers the random part is never larger than the step between
    // places, so the order holds.
    race.baseTime = race.timer > prestigeTime ? race.sourceTimer : prestigeTime + race.position;
    race.randomOffset = Random::Range(0.0f, kSecondsPerPlace);
    race.timer = race.baseTime + race.raceOffset + race.randomOffset;
}

void DravoChallengeBattleData::Destroy() {
    DravoChallengeData::Destroy();
    Vehicles::OnVehicleDestroyed.RemoveAll(this);
    Vehicles::OnVehicleFinished.RemoveAll(this);
    // The panel and the console may already be gone when the round is torn down, so both are
    // checked first.
    if (Interface::gamePanelScript) Interface::gamePanelScript->OnSequenceSkipped.RemoveAll(this);
    if (!zAirConsole::instance) return;
    zAirConsole::instance->OnPlayerAdded.RemoveAll(this);
    zAirConsole::instance->OnPlayerRemoved.RemoveAll(this);
}

}  // namespace palisk
