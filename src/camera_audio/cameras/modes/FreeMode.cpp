// The developers' free camera: Back Quote freezes the game and lets keyboard and mouse fly.
#include "camera_audio/audio/Audio.h"
#include "camera_audio/cameras/Cameras.h"
#include "camera_audio/cameras/modes/FreeModePanel.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "framework/capture/GifRecorder.h"
#include "framework/capture/zScreenCapture.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/game/Game.h"
#include "framework/settings/Settings.h"

namespace palisk {
namespace {

constexpr float kPickRange = 150;  // metres
// Portion of the turn towards the picked point that one frame takes while no movement key is held;
// a frame that moves the camera uses 1 instead.
constexpr float kRestingAimShare = 0.3f;
// Degrees, as the lowest and highest value that the mouse wheel can reach.
constexpr Vec2 kFieldOfViewRange{1, 179};

// Null both when the camera has no PostEffects and when that component has no profile, so callers
// need a single test before touching bloom or depth of field.
std::shared_ptr<PostProfile> ProfileOf(const CameraScript& camera) {
    const Ref<PostEffects> effects = camera.GetComponent<PostEffects>();
    return effects ? effects->profile : nullptr;
}

/// True when a movement key is held.
bool Fly(SceneObject& camera, float step) {
    static const std::pair<Key, Vec3> kMoves[] = {{Key::W, kForward}, {Key::S, kBack}, {Key::A, kLeft},
                                                  {Key::D, kRight},   {Key::Q, kDown}, {Key::E, kUp}};
    bool moved = false;
    // Held keys add up: W with D moves one full step along each axis, about 1.41 steps in all,
    // while W with S cancels out and still counts as moved.
    for (const auto& [key, direction] : kMoves) {
        if (!Input::GetKey(key)) continue;
        camera.Translate(direction * step);
        moved = true;
    }
    return moved;
}

/// Keeps looking at the picked point for as long as the left button is held; true while there is one.
bool Aim(const Camera& camera, CameraFreeData& mode, float share) {
    // Picking and turning are separate branches: the frame whose ray hits something only stores
    // the pick, and the turn begins on the next frame. A miss leaves the pick empty, so the ray is
    // cast again each frame until it hits or the button is let go.
    if (!mode.lookAtActive) return false;
    if (mode.lookAtObject) {
        const bool atCentre = Input::GetKey(Key::Space) && mode.lookAtRenderer;
        const Vec3 point = atCentre ? mode.lookAtRenderer->WorldBounds().center
                                    : mode.lookAtObject->TransformPoint(mode.lookAtPosition);
        TransformExtensions::TurnTowards(camera.Object(), point, share);
    } else if (const RayHit hit = Physics::Raycast(camera.ScreenPointToRay(Input::MousePosition()), kPickRange)) {
        mode.lookAtObject = hit.object;
        // Kept in the object's own space, so the aim follows the same spot when the object moves
        // or turns.
        mode.lookAtPosition = hit.object->InverseTransformPoint(hit.point);
        mode.lookAtRenderer = hit.object->GetComponent<Renderer>();
    }
    return bool(mode.lookAtObject);
}

void Steer(const Camera& camera, CameraFreeData& mode, float aimShare) {
    SceneObject& object = *camera.Object();
    const bool left = Input::GetMouseButton(0), right = Input::GetMouseButton(1);
    const Vec2 turn = Vec2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")) * mode.mouseMultiplier;
    Cursor::SetVisible(!left && !right);
    // Both buttons together roll the camera. Returning here leaves the pick alone, so letting go
    // of the right button alone goes on aiming at the same object.
    if (left && right) return object.Rotate({0, 0, turn.x});

    mode.lookAtActive = left;
    // Without a pick all three fields are cleared together, so that the next press starts with a
    // fresh ray and no leftover renderer.
    if (!Aim(camera, mode, aimShare)) {
        mode.lookAtObject = nullptr;
        mode.lookAtPosition = kZero;
        mode.lookAtRenderer = nullptr;
    }
    if (right) {
        object.Rotate({-turn.y, 0, 0});
        // Pitch turns about the camera's own axis but yaw about the world's, which keeps sideways
        // looking from tilting the horizon once the camera is pitched.
        object.RotateInWorld({0, turn.x, 0});
    }
}

}  // namespace

void CameraScript::OnFrame() {
    const bool toggled = Input::GetKeyUp(Key::BackQuote);
    // The switch comes before the state is tested, so the frame that enters free mode already runs
    // UpdateFree. That method handles SysReq itself, hence the else below: one key press takes one
    // screenshot.
    if (toggled) cameraData->state == CameraStates::Free ? DeInitializeFree() : InitializeFree();

    if (cameraData->state == CameraStates::Free) {
        UpdateFree();
    } else if (Input::GetKeyUp(Key::SysReq)) {
        zScreenCapture::TakeCurrentModeScreenShot();
    }

    if (cameraData->gifRecorderAllowed && cameraData->gifRecorderMode == CameraData::GifRecorderModes::Manual) {
        // In manual mode the key that toggles free flight also drives the recorder: the first
        // press attaches one, later presses pause or resume it.
        if (toggled && cameraData->gifRecorder) {
            cameraData->gifRecorder->TogglePause();
        } else if (toggled) {
            SetGifRecorder(true);
        }
        cameraData->gifRecorderActive = bool(cameraData->gifRecorder);  // a manual one leaves by itself
    }
}

// Acts only on a change, so the panel can call it every frame without adding a second recorder or
// destroying one twice.
void CameraScript::SetGifRecorder(bool attached) {
    CameraData& data = *cameraData;
    if (attached && !data.gifRecorder) {
        data.gifRecorder = Object()->AddComponent<GifRecorder>();
        data.gifRecorder->Initialize(cameraData);
    } else if (!attached && data.gifRecorder) {
        std::exchange(data.gifRecorder, nullptr)->Destroy();
    }
    data.gifRecorderActive = attached;
}

void CameraScript::InitializeFree(bool) {
    Debug::LogError("[CameraScript] InitializeFree()");
    if (Settings::audio.SoundEffects) Audio::MuteSFX3D(true);
    Cameras::isFreeActive = true;
    free = Cameras::GetData<CameraFreeData>(cameraData->settings);

    // A preset that is itself Free, or a second entry, leaves the mode to return to as it is.
    if (cameraData->state != CameraStates::Free) previousState = cameraData->state;
    cameraData->state = CameraStates::Free;
    // Saves the old choice and switches to unscaled time in one step, as the time scale drops to 0
    // at the end of this method.
    previousUseUnscaledDeltaTime = std::exchange(cameraData->useUnscaledDeltaTime, true);
    previousTimeScale = Time::Scale();

    // The cursor must be read before the two calls below change it, or leaving the mode would
    // restore the wrong state.
    free->cursorLockMode = Cursor::IsLocked();
    free->cursorVisible = Cursor::IsVisible();
    Cursor::SetLocked(false);
    Cursor::SetVisible(true);

    free->sourceFov = cameraComponent->fieldOfView;
    free->sourceDepthOfField = Cameras::IsDepthOfFieldEnabled();
    free->sourceShowDetailsDuration = free->showDetailsDuration;
    // The panel's sliders write into this profile, so bloom and depth of field are saved here for
    // DeInitializeFree to put back.
    if (const auto profile = ProfileOf(*this)) {
        free->sourceBloom = profile->bloom;
        free->sourceFocus = profile->depthOfField;
    }
    if (Game::state.freezeAllowed) Game::state.frozen = true;
    Time::SetScale(0);
}

void CameraScript::DeInitializeFree() {
    // Null once the mode has been left, so a second call changes nothing.
    if (!free) return;
    Debug::LogError("[CameraScript] DeInitializeFree()");
    if (Settings::audio.SoundEffects && !Game::state.paused) Audio::MuteSFX3D(false);
    Cursor::SetLocked(free->cursorLockMode);
    Cursor::SetVisible(free->cursorVisible);
    cameraData->state = std::exchange(previousState, CameraStates::None);
    cameraData->useUnscaledDeltaTime = std::exchange(previousUseUnscaledDeltaTime, false);
    // Pause decides the scale on leaving: 0 when paused, otherwise 1. A scale of 0.4 chosen with
    // the bracket keys does not outlive the mode.
    Time::SetScale(Game::state.paused ? 0 : 1);

    if (const auto profile = ProfileOf(*this)) {
        profile->bloom = free->sourceBloom;
        profile->depthOfField = free->sourceFocus;
    }
    Cameras::SetDepthOfField(free->sourceDepthOfField);
    // Asked anew instead of set to false, and only after this camera's own state has been restored
    // above.
    Cameras::isFreeActive = Cameras::IsStillFreeActive();
    if (Game::state.freezeAllowed) Game::state.frozen = false;
    previousTimeScale = 1;
    free = nullptr;
}

void CameraScript::UpdateFree() {
    CameraFreeData& mode = *free;
    Cursor::SetLocked(false);
    if (Input::GetKeyUp(Key::SysReq) || Input::GetMouseButtonUp(2)) {
        // The panel is switched off before the shot is requested, and its former state goes to
        // storedShowDetails.
        mode.storedShowDetails = std::exchange(mode.showDetails, false);
        zScreenCapture::TakeCurrentModeScreenShot();
    }
    if (Input::GetKey(Key::LeftControl) && Input::GetKeyUp(Key::Tab)) mode.showDetails = !mode.showDetails;
    if (mode.showDetails) {
        Cursor::SetVisible(true);
        // While the panel is open nothing below runs, so dragging a slider neither turns nor moves
        // the camera.
        return DrawFreeModePanel(*this);
    }

    const bool fast = Input::GetKey(Key::LeftShift);
    // Distance per frame, with no delta time, so flight works at time scale 0 but varies with the
    // frame rate. A speed of 0.5 becomes 5 with Shift or 0.05 with Alt; Shift wins if both are
    // held.
    const bool moved = Fly(*Object(), mode.speed * (fast ? 10 : Input::GetKey(Key::LeftAlt) ? 0.1f : 1));

    const float timeStep = mode.timeScaleSpeed * (fast ? 10 : 1);
    // Steps stop at 0 and 1: from 0.95, a step of 0.1 ends at 1.
    if (Input::GetKeyUp(Key::LeftBracket)) Time::SetScale(std::max(0.0f, Time::Scale() - timeStep));
    if (Input::GetKeyUp(Key::RightBracket)) Time::SetScale(std::min(1.0f, Time::Scale() + timeStep));

    Steer(*cameraComponent, mode, moved ? 1 : kRestingAimShare);

    float& fieldOfView = cameraComponent->fieldOfView;
    fieldOfView -= Input::GetAxis("Mouse ScrollWheel") * mode.fovSpeed;
    // Holding R overrides the wheel with the value saved on entry.
    fieldOfView = Input::GetKey(Key::R) ? mode.sourceFov : Clamp(fieldOfView, kFieldOfViewRange.x, kFieldOfViewRange.y);
}

}  // namespace palisk
