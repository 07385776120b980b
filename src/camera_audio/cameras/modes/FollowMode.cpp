/*
 * Runs the follow mode with three helper objects: a target guide that trails the target, and the
 * look-at and position guides that hang from it or from named objects. `InitializeFollow` builds
 * them, and `UpdateFollow` moves and turns the target guide, then reads the aim and the wanted
 * position off the other two. That position is pulled clear of obstacles, smoothed and shaken
 * before the camera takes it. Mouse input only changes stored angles, which turn the target guide
 * during the update.
 */
#include "camera_audio/cameras/Cameras.h"
#include "engine/physics/Physics.h"

namespace palisk {
namespace {

constexpr float kNearClip = 0.1f;  // metres
constexpr int kUnsmoothedUpdates = 2;

void Hang(Ref<SceneObject> guide, Ref<SceneObject> carrier, Vec3 offset) {
    // The parent has to be set first, because the pose is relative to it.
    guide->SetParent(carrier);
    guide->SetLocalPose(offset, kNoRotation);
}

Ref<SceneObject> Carrier(const std::string& name, Ref<SceneObject> targetGuide) {
    const Ref<SceneObject> named = name.empty() || name == "None" ? nullptr : SceneObject::FindInScene(name);
    // An unset name and one not found in the scene both fall back to the target guide.
    return named ? named : targetGuide;
}

void PlaceBesideTarget(const CameraFollowData& mode) {
    // The offset is turned by the guide's own rotation, not the target's, so it follows the mouse
    // look.
    mode.cameraTarget->SetPosition(mode.target->Position() + mode.cameraTarget->TransformDirection(mode.targetOffset));
}

/// Pulls the wanted position in front of whatever hides the aim point, then away from walls on either side.
Vec3 AvoidObstacles(const CameraFollowData& mode, Vec3 wanted, Vec3 aim, Vec3 right) {
    const Ray back(aim, wanted - aim);
    const Vec3 guide = mode.cameraTarget->Position();
    const float clearOfTarget = Distance(aim, Vec3(guide.x, aim.y, guide.z));
    // The ray reaches past the wanted position by the buffer, so a wall just behind the camera
    // counts too: wanted at 4 metres with a wall at 4.1 and a buffer of 0.25, the camera moves to
    // 3.85.
    const RayHit hit = Physics::Raycast(back, Distance(aim, wanted) + mode.offsetBuffer, mode.rayCastLayers);
    // Hits no farther than the horizontal gap between the aim point and the target guide are
    // ignored.
    if (hit && hit.distance > clearOfTarget) wanted = hit.point - back.direction * mode.offsetBuffer;

    // The right side is tested from the position the left side may have changed, so in a gap
    // narrower than two buffers the right wall decides.
    for (const Vec3 side : {-right, right}) {
        if (const RayHit wall = Physics::Raycast({wanted, side}, mode.offsetBuffer, mode.rayCastLayers)) {
            wanted = wall.point - side * mode.offsetBuffer;
        }
    }
    return wanted;
}

Vec3 Smoothed(const CameraFollowData& mode, const CameraData& preset, Vec3 from, Vec3 to) {
    const float step =
        mode.useFixedUpdate ? Time::FixedStep() : (preset.deltaTime + Time::SmoothDelta() + preset.myDelta) / 3;
    // The default 15 a second with a step of 0.02 covers 0.3 of the remaining gap on that axis.
    for (int axis = 0; axis < 3; ++axis) to[axis] = Lerp(from[axis], to[axis], step * mode.lerpMultiplier[axis]);
    return to;
}

Vec3 StepUp(CameraFollowData& mode) {
    if (!mode.useTargetUp) return kUp;
    const Vec3 up = mode.cameraTarget->Up();
    // The share is taken once an update and not scaled by time, so the speed of the tilt depends
    // on the update rate.
    return mode.lerp ? mode.previousUp = Lerp(mode.previousUp, up, mode.targetUpLerp) : up;
}

}  // namespace

void CameraFollowData::CleanUp() {
    for (const Ref<SceneObject>& guide : {cameraTarget, cameraLookAt, cameraPosition}) {
        if (guide) guide->Destroy();
    }
}

void CameraScript::InitializeFollow(bool reread) {
    // Without a reread the record keeps its target and any changes made at run time, and the
    // guides are built anew around it.
    if (reread) follow = Cameras::GetData<CameraFollowData>(cameraData->settings);
    CameraFollowData& mode = *follow;
    mode.sourceFov = mode.fov;
    mode.sourceLookAtOffset = mode.lookAtOffset;
    mode.sourceTargetOffset = mode.targetOffset;
    mode.sourcePositionOffset = mode.positionOffset;

    mode.cameraTarget = Guide("Target");
    mode.cameraLookAt = Guide("LookAt");
    mode.cameraPosition = Guide("Position");
    // Needs the target guide to exist already, as it is the fallback carrier.
    mode.lookAt = Carrier(mode.lookAtName, mode.cameraTarget);
    mode.position = Carrier(mode.positionName, mode.cameraTarget);
    Hang(mode.cameraLookAt, mode.lookAt, mode.lookAtOffset);
    Hang(mode.cameraPosition, mode.position, mode.positionOffset);
    mode.cameraTarget->SetParent(mode.target);
    if (mode.parentToTarget) {
        mode.cameraTarget->SetLocalPose(mode.targetOffset, kNoRotation);
    } else if (mode.target) {
        PlaceBesideTarget(mode);
        mode.cameraTarget->SetRotation(mode.target->Rotation());
    }

    mouseSettings = Cameras::GetData<CameraMouseData>(mode.mouseSettings);
    mouseSettings->name = mode.mouseSettings;
    // These two override whatever the named mouse record holds.
    mouseSettings->invertMouse = false;
    mouseSettings->mouseMultiplier = 1;

    cameraComponent->fieldOfView = mode.fov;
    // Smoothing is held off for the first two updates, so that the camera starts at its place
    // instead of gliding there. `UpdateFollow` turns it on again when the delay reaches 0.
    if (std::exchange(mode.lerp, false)) lerpDelay = kUnsmoothedUpdates;
}

void CameraScript::UpdateFollow() {
    CameraFollowData& mode = *follow;
    if (!mode.target) return;
    // Guides die with whatever carried them, and cameras of one id share them.
    if (!(mode.cameraTarget && mode.cameraLookAt && mode.cameraPosition && mode.lookAt && mode.position)) {
        InitializeFollow(false);
    }

    const CameraMouseData& mouse = *mouseSettings;
    const bool mouseLook = mouse.mouseLookX || mouse.mouseLookY;
    if (mouseLook && cameraData->allowInput) UpdateMouseInput();

    if (!mode.parentToTarget) {
        // Detached, the guide takes over the target's position but not its turns.
        mode.cameraTarget->SetParent(nullptr);
        PlaceBesideTarget(mode);
    } else if (Object()->Parent() != mode.target) {
        Hang(mode.cameraTarget, mode.target, mode.targetOffset);
    }
    // Hanging the guides again each update applies offsets changed at run time and undoes the
    // shake added to the look-at guide below.
    Hang(mode.cameraLookAt, mode.lookAt, mode.lookAtOffset);
    Hang(mode.cameraPosition, mode.position, mode.positionOffset);
    if (mouseLook) {
        const Vec3 angles = mode.cameraTarget->LocalEuler();
        mode.cameraTarget->SetLocalEuler(
            {mouse.mouseLookY ? -mouse.y : angles.x, mouse.mouseLookX ? mouse.x : angles.y, angles.z});
    }

    // Read only after the target guide has been turned, since the guides it carries move with it.
    const Vec3 aim = mode.cameraLookAt->Position();
    Vec3 position = mode.cameraPosition->Position();
    if (mode.rayCasting) position = AvoidObstacles(mode, position, aim, Object()->Right());
    if (mode.lerp) position = Smoothed(mode, *cameraData, Object()->Position(), position);
    // Stopping at -1 makes the delay pass 0 just once, so smoothing switched off later stays off.
    lerpDelay = std::max(-1, lerpDelay - 1);
    if (lerpDelay == 0) mode.lerp = true;

    const Vec3 shake = StepShake(CameraShakeData::Wave::ByPower);
    // Aim and camera move by the same offset, so a shake shifts the view without turning it.
    mode.cameraLookAt->SetPosition(aim + shake);
    Object()->SetPosition(position + shake);
    Object()->LookAt(aim + shake, StepUp(mode));
    cameraComponent->nearClip = cameraData->nearClipOverride ? cameraData->nearClipOverrideValue : kNearClip;
    cameraComponent->fieldOfView = mode.fov;
    mode.cameraDirectionFromHelpers = Normalized(aim + shake - mode.cameraPosition->Position());
}

void CameraScript::UpdateMouseInput() {
    CameraMouseData& mouse = *mouseSettings;
    mouse.mouseMultiplier = 1;
    // Keeps the yaw within one turn, with its sign: 350 plus 20 becomes 10.
    mouse.x = std::fmod(mouse.x + mouse.xInput * mouse.mouseSensitivity.x, 360.0f);
    // Remembers the last pitch at which there was no vertical input.
    if (mouse.yInput == 0) mouse.storedY = mouse.y;
    mouse.y += mouse.yInput * mouse.mouseSensitivity.y * (mouse.invertMouse ? 1 : -1);
    mouse.y = Clamp(mouse.y, mouse.mouseLookYLimit.x, mouse.mouseLookYLimit.y);
}

void CameraScript::ResetNonParentedRotation() {
    Debug::Log("[CameraScript] ResetNonParentedRotation()");
    if (!follow || !follow->target || !follow->cameraTarget) return;
    follow->cameraTarget->SetRotation(follow->target->Rotation());
    // Without this, mouse look would turn the guide back to the old yaw on the next update.
    mouseSettings->x = follow->target->EulerAngles().y;
}

void CameraScript::ResetFollow() {
    if (mouseSettings) mouseSettings->x = mouseSettings->y = 0;
}

}  // namespace palisk
