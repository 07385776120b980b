/*
 * Drives one camera after a race. With the trackside cameras in use, each late frame picks the car
 * to watch, tells the camera if that car has changed and moves it to a marker near the car. In the
 * winners' state a countdown leads it round the cup's best cars instead. Initialize has to come
 * before SetState, which changes the settings of the camera made there.
 */
#include "vehicles/track/TrackOutro.h"

#include "camera_audio/cameras/Cameras.h"
#include "controller/players/zAirConsoleUser.h"
#include "framework/database/GameData.h"
#include "framework/flow/GameMode.h"
#include "kart/round/DravoChallengeData.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"
#include "vehicles/track/TrackData.h"

namespace palisk {

REGISTER_CLASS(TrackOutro, Component);

namespace {

constexpr float kCullMultiplier = 2;
constexpr float kAnchorReach = 40;  // metres within which an earlier camera keeps the picture
constexpr std::size_t kMaxWinners = 4;
constexpr float kFirstWinnerShot = 7;  // seconds
constexpr float kWinnerShot = 3;       // seconds

}  // namespace

void TrackOutro::Initialize(const std::shared_ptr<TrackData>& track) {
    if (!ChooseVehicle()) return DestroyTrackOutro();
    if (type == Types::KartGame) SetupAsKartGame(*track);

    Cameras::DisableAll();
    cameraScript = Cameras::Create("TrackOutroCamera");
    Cameras::SetLayerCullDistances(cameraScript, kCullMultiplier);
    Cameras::UpdateSettings(cameraScript, "TrackOutro", targetVehicle->Object());
    Cameras::UpdateSetting("targetName", targetVehicle->Object()->name, cameraScript);
    // Run once here, so that the first picture is already taken from a trackside marker if there
    // is one.
    OnLateFrame();
}

void TrackOutro::SetupAsKartGame(const TrackData& track) {
    for (const Ref<SceneObject>& camera : track.dummies->Subtree(Search::Active)) {
        if (!Contains(camera->name, "CameraTV") || Contains(camera->name, "_Dummy")) continue;
        // A marker called CameraTV3 belongs to the sibling CameraTV3_Dummy. If that is missing,
        // the anchor is made at the closest point of the path, so that distances are measured from
        // where the cars pass and not from the camera's stand.
        Ref<SceneObject> anchor = camera->Parent()->Find(camera->name + "_Dummy");
        if (!anchor) {
            anchor = SceneObject::Create(camera->name + "_Dummy", camera->Parent());
            const Vec3 at = camera->Position();
            anchor->SetPosition(track.waypointRootNode->path->GetClosestSegment(at)->GetClosestPoint(at));
        }
        cameraDummies.push_back({camera, anchor});
    }
}

bool TrackOutro::ChooseVehicle() {
    const Vehicles::List& standings = DravoChallengeData::Current().progress.positions;
    const auto best = std::ranges::find_if(standings, [](const auto& car) { return car && !car->data->isAI; });
    if (best != standings.end()) targetVehicle = *best;
    // With no human in the standings, a car chosen earlier stays the target. The current vehicle
    // and then the last of all vehicles are asked for only if there was none.
    if (!targetVehicle) targetVehicle = Vehicles::CurrentVehicle();
    if (!targetVehicle && !Vehicles::AllVehicles().empty()) targetVehicle = Vehicles::AllVehicles().back();
    return bool(targetVehicle);
}

void TrackOutro::OnLateFrame() {
    if (!active) return;
    if (state == States::Winners) {
        if (Time::CountDown(delay)) ShowNextWinner(kWinnerShot);
    } else if (type == Types::KartGame && ChooseVehicle()) {
        // The exchange hands back the target of the last check. That is null at first, so the
        // first car counts as a change as well.
        if (std::exchange(previousTargetVehicle, targetVehicle) != targetVehicle) {
            Cameras::UpdateSetting("target", targetVehicle->Object(), cameraScript);
        }
        CutToNearestCamera();
    }
}

void TrackOutro::CutToNearestCamera() {
    float nearest = kInfinity;
    for (const auto& [camera, anchor] : cameraDummies) {
        const float distance = Distance(targetVehicle->Object()->Position(), anchor->Position());
        if (distance > nearest) continue;
        nearest = distance;
        currentCamera = camera;
        // Within reach the order of the list counts: at 60, 35 and 10 metres the second marker is
        // taken, as the loop stops there. At 60, 50 and 70 metres none is in reach, and the
        // nearest, at 50, is used.
        if (distance < kAnchorReach) break;
    }
    if (!currentCamera) return;
    Cameras::UpdateSetting("sourcePosition", currentCamera->Position(), cameraScript);
    cameraScript->InstaSet();
}

void TrackOutro::SetState(States newState) {
    if (newState == States::Winners) {
        FindWinners();
        // Leaves before the state changes, so a running trackside view carries on.
        if (winners.empty()) return;
        // ShowNextWinner steps on before it shows a car, so -1 makes it begin with the best.
        winnerIndex = -1;
        ShowNextWinner(kFirstWinnerShot);
    } else if (state == States::Winners) {
        Cameras::UpdateSettings(cameraScript, "TrackOutro", targetVehicle->Object());
    }
    state = newState;
}

void TrackOutro::FindWinners() {
    winners.clear();
    if (!GameMode::gameModeData || !GameMode::gameModeData->cupData) return;
    const std::vector<CupData::RankData>& ranking = GameMode::gameModeData->cupData->ranking;
    const Vehicles::List& cars = DravoChallengeData::Current().progress.positions;
    // The limit is on ranks looked at, not on winners found. If the second of four ranked players
    // has no car here, three winners remain and the fifth rank does not move up.
    for (std::size_t rank = 0; rank < std::min({ranking.size(), cars.size(), kMaxWinners}); ++rank) {
        const auto winner = std::ranges::find_if(
            cars, [&](const auto& car) { return car && car->airConsoleUser->deviceID == ranking[rank].deviceID; });
        if (winner != cars.end()) winners.push_back(*winner);
    }
}

void TrackOutro::ShowNextWinner(float seconds) {
    delay = seconds;
    // The list must not be empty, as its size is the divisor. With two winners the index runs 0,
    // 1, 0, 1, and the shots last 7, 3, 3 and 3 seconds.
    winnerIndex = (winnerIndex + 1) % int(winners.size());
    const auto preset = GameData::Get<CameraData>("AWinnerIsYouCup", false);
    Cameras::UpdateSettings(cameraScript, preset, winners[winnerIndex]->vehicle);
}

void TrackOutro::DestroyTrackOutro() {
    if (!std::exchange(active, false)) return;
    // There is no camera yet when Initialize found no car.
    if (cameraScript) {
        Cameras::SetDepthOfField(false);
        cameraScript->Destroy();
    }
    DestroyComponent();
}

}  // namespace palisk
