/*
 * Switches a wrecked vehicle's object off, counts down, then switches it on again and calls
 * Respawn. The component removes itself when the time is up, so each wait needs a new one.
 */
#include "vehicles/body/VehicleRespawnScript.h"

#include "camera_audio/cameras/Cameras.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/game/Game.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(VehicleRespawnScript, Component);

void VehicleRespawnScript::Initialize(Ref<VehicleScript> wrecked, float milliseconds) {
    vehicleScript = wrecked;
    // Must precede the switch-off, which would also hide whatever is still parented to the
    // vehicle.
    ObjectExtensions::UnparentChildrenWithDestroyOnParticles(wrecked->Object());
    wrecked->Object()->SetActive(false);
    timeUntilRespawn = milliseconds * 0.001f;
}

void VehicleRespawnScript::OnFrame() {
    if (Game::state.paused || timeUntilRespawn < 0 || IsPendingDestruction()) return;
    // The free camera stops game time to look at the scene.
    const std::shared_ptr<CameraData> preset = Cameras::CurrentCameraData();
    const bool isFree = preset && preset->state == CameraStates::Free;
    // Real time keeps slow motion from lengthening the wait.
    Time::CountDown(timeUntilRespawn, isFree ? Time::Delta() : Time::RealDelta());
    if (timeUntilRespawn > 0) return;
    DestroyComponent();
    vehicleScript->Object()->SetActive(true);
    vehicleScript->Respawn();
}

}  // namespace palisk
