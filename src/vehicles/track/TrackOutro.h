#pragma once

#include "engine/core/Component.h"

namespace palisk {

class CameraScript;
class VehicleScript;
struct TrackData;

/// The broadcast view after a race and behind the garage's menu: trackside cameras take turns at watching the best
/// player's car, or one camera shows the cup's winners.
class TrackOutro : public Component {
public:
    enum class Types { KartGame, Dravo };  // the second has no trackside cameras
    enum class States { Cameras, Winners };

    bool active = true;
    Types type = Types::KartGame;
    States state = States::Cameras;
    Ref<VehicleScript> targetVehicle;
    Ref<SceneObject> currentCamera;  // the trackside marker in use
    Ref<CameraScript> cameraScript;
    std::vector<Ref<VehicleScript>> winners;  // best first
    int winnerIndex = 0;

    /// Ends at once when there is no car to watch.
    void Initialize(const std::shared_ptr<TrackData>& track);
    /// Stays with the trackside cameras when no winner is on the track.
    void SetState(States newState);
    /// Leaves it to the caller to bring other cameras back.
    void DestroyTrackOutro();

private:
    struct Trackside {
        Ref<SceneObject> camera;
        Ref<SceneObject> anchor;  // where a car calls that camera up
    };

    void OnLateFrame() override;
    void SetupAsKartGame(const TrackData& track);
    /// False when there is none.
    bool ChooseVehicle();
    void CutToNearestCamera();
    void FindWinners();
    void ShowNextWinner(float seconds);

    std::vector<Trackside> cameraDummies;
    Ref<VehicleScript> previousTargetVehicle;
    float delay = 0;  // seconds left of a winner's shot
};

}  // namespace palisk
