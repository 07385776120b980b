// A post's set-up, aim, scope and health. SniperWeapons.cpp has what it carries.
#include "sniper/posts/SniperScript.h"

#include "camera_audio/audio/Audio.h"
#include "camera_audio/cameras/CameraScript.h"
#include "combat/projectiles/Projectiles.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/extensions/Vector3Extensions.h"
#include "framework/game/Game.h"
#include "framework/resources/Loader.h"
#include "framework/utils/Rays.h"
#include "sniper/Gunplay.h"
#include "sniper/posts/SniperControllers.h"

namespace palisk {

REGISTER_CLASS(SniperScript, CharacterScript);
REGISTER_CLASS(SniperCharacterScript, CharacterScript);
REGISTER_CLASS(CameraRenderSniper, Component);

namespace {
constexpr float kHealthFactor = 2;
constexpr float kMountScale = 0.01f;
constexpr float kShotDrop = 0.1f;  // metres below the eye that a shot is handed from

}  // namespace

// Set-up

void SniperScript::AddSpawnData(Ref<SceneObject> anAnchor) {
    // The anchor's pose is kept, because the operator is placed by it and leaving the scope puts
    // the eye back to it.
    spawnData = ObjectSpawnData(anAnchor);
    spawnData.Reset(Object());
}

void SniperScript::AddCamera(Ref<CameraScript> aCameraScript) {
    if (!aCameraScript) return;
    cameraScript = aCameraScript;
    camera = cameraScript->cameraComponent;
    cameraSniperData = cameraScript->sniper;
}

// Needs AddSpawnData and AddCamera first, since the weapon mount, the operator and the first aim
// use what they store. Data of another type leaves the post without sniperData, and OnFrame then
// does nothing.
void SniperScript::Initialize(std::shared_ptr<CharacterData> aCharacterData) {
    sniperData = std::dynamic_pointer_cast<SniperCharacterData>(aCharacterData);
    if (!sniperData) return;
    // Doubled in the data object itself before the base class receives it, so 50 becomes 100. The
    // same object must not pass through here twice.
    sniperData->health *= kHealthFactor;
    CharacterScript::Initialize(sniperData);

    camera->Object()->SetParent(Object());
    AddController(Snipers::Controllers::Empty);
    ResetInput();

    CreateWeaponMount();
    weapons.clear();
    AddWeapon(sniperData->primaryWeapon, false);
    AddWeapon(sniperData->secondaryWeapon, false);
    SetWeapon(0);

    CreateOperator();
    worldHelper = SceneObject::Create(fmt::format("WorldHelper{}", location));
    // Needs worldHelper, which it moves. With no hit allowed, the first target lies at the far end
    // of the ray through the centre.
    UpdatePositionAndDirection(true);
    Snipers::Register(this);
}

void SniperScript::CreateWeaponMount() {
    weaponLocationHelper = Loader::AttachTemplate("Helpers/WeaponLocationHelper", camera->Object(), false);
    const float near = camera->nearClip;
    // The middle of the lower edge of the near plane. With a near distance of 0.3 and a 60 degree
    // field of view, that is 0.3 * tan(30°), about 0.17 below the centre.
    weaponLocationHelper->SetLocalPosition({0, -near * std::tan(camera->fieldOfView * kDegToRad / 2), near});
    weaponLocationHelper->SetLocalScale(kOne * kMountScale);
}

void SniperScript::CreateOperator() {
    const Vec3 ground = Utils::GetPositionBelow(spawnData.position);
    operatorObject =
        Loader::LoadTemplate(fmt::format("Characters/{}/{}", PlatformFolder("Operators"), sniperData->playerOperator));
    operatorObject->AddComponent<SniperCharacterScript>()->Initialize(this, sniperData);
    // The anchor may hang above the ground or be tilted. The operator is put on the ground below
    // it and keeps only its horizontal heading, so it stands upright.
    operatorObject->SetPose(ground, LookRotation(Vector3Extensions::Flatten(spawnData.rotation * kForward)));
    operatorObject->SetParent(Object());

    fireDummy = operatorObject->FindDeep("Fire_Dummy");
    muzzleFlashObject = AttachMuzzleFlash("DefaultGunMuzzleFlash_Prefab", fireDummy);
    operatorRenderers = operatorObject->GetComponentsInChildren<Renderer>();
    operatorTargets = {operatorObject->FindDeep("HeadTarget"), operatorObject->FindDeep("BodyTarget")};
}

// Replaces the controller by one whose class name is built from the kind. A kind without such a
// class gets the empty controller, so the post has one to read in either case. The new one starts
// with its aim at the centre.
void SniperScript::AddController(Snipers::Controllers aController) {
    if (controller) controller->Destroy();
    controller = Object()
                     ->AddComponent(fmt::format("Sniper{}ControllerScript", ToString(aController)))
                     .As<SniperControllerScript>();
    if (controller) {
        controller->type = aController;
    } else {
        controller = Object()->AddComponent<EmptySniperControllerScript>();
    }
    controller->Initialize(this);
    controller->SetEnabled(false);  // until the post's next frame finds it allowed
}

void SniperScript::AddPlayerPanel(Ref<PlayerPanelScript> aPlayerPanelScript) {
    const auto overlay = aPlayerPanelScript.As<SniperOverlay>();
    if (!overlay) return;
    playerPanelScript = overlay;
    overlay->SetSniperScript(this, true);
}

void SniperScript::RemovePlayerPanel(bool aForceDelete) {
    // The post lets go of the overlay before destroying its object. Without force, a post that is
    // not active keeps it.
    if (playerPanelScript && (aForceDelete || active)) std::exchange(playerPanelScript, nullptr)->Object()->Destroy();
}

// Taking and leaving the post

void SniperScript::Enable(UserPtr anAirConsoleUser) {
    Debug::Log("[SniperScript] Sniper {} was enabled.", data->name);
    // For a user who is not real nothing changes: the camera stays as it is and so does the
    // controller.
    if (!anAirConsoleUser->isRealUser) return;
    active = true;
    camera->SetEnabled(true);
    // Must precede AddController, because the phone's controller copies the user while it is
    // initialized.
    airConsoleUser = std::move(anAirConsoleUser);
    AddController(Game::helpers.airConsoleEnabled ? Snipers::Controllers::UserAirConsole : Snipers::Controllers::User);
}

void SniperScript::Disable(UserPtr anAirConsoleUser) {
    Debug::Log("[SniperScript] Sniper {} was disabled.", data->name);
    // Done while the old controller is still there, since leaving the scope may write the aim back
    // to it.
    ToggleScope(false);
    active = false;
    camera->SetEnabled(false);
    // Damage reads this user without a check, so a post that nobody plays still needs a user
    // object here.
    airConsoleUser = std::move(anAirConsoleUser);
    AddController(Snipers::Controllers::Empty);
}

void SniperScript::GetReady() {
    // Added before the state changes, so that a weapon which is ready at once is not missed.
    // OnGetReady removes the handler from the current weapon, so the weapon must stay the same in
    // between.
    currentWeapon->OnWeaponReadied.Add(this, &SniperScript::OnGetReady);
    currentWeapon->SetState(PaliskWeaponData::States::Ready);
    ToggleScope(false);
}

void SniperScript::OnGetReady() {
    currentWeapon->OnWeaponReadied.Remove(this, &SniperScript::OnGetReady);
    allowInput = true;
    ResetInput();
}

void SniperScript::StandDown() {
    // Cleared before the scope is dropped, which makes ZoomOut restore the eye without carrying
    // the aim over.
    allowInput = false;
    currentWeapon->SetState(PaliskWeaponData::States::Holster);
    ToggleScope(false);
}

// Aiming

void SniperScript::OnFrame() {
    if (!sniperData) return;
    const bool playing = active && !Game::state.paused;
    // Without input the controller is off but the steps below still run, so the weapon keeps being
    // updated while the aim rests.
    controller->SetEnabled(playing && allowInput);
    if (!playing) return;
    UpdateInput();
    UpdatePositionAndDirection();
    UpdateWeapon();
}

void SniperScript::OnDisable() {
    if (controller) controller->SetEnabled(false);
}

void SniperScript::UpdateInput() { viewportPosition = controller->viewportPosition; }

void SniperScript::ResetInput() { viewportPosition = sourceViewportStartPosition = SniperControllerScript::kCentre; }

// Finds the world point under the aim: the first hit on the default layer, or the end of the ray
// at the far plane. Forcing no hit changes only the target; hit and hasHit still hold what the ray
// found.
void SniperScript::UpdatePositionAndDirection(bool aForceNoHit) {
    const Ray ray = camera->ViewportPointToRay(Vec2(viewportPosition));
    hit = Physics::Raycast(ray, camera->farClip, Layers::Bit(Layers::kDefault));
    hasHit = bool(hit);
    targetPosition = hasHit && !aForceNoHit ? hit.point : ray.PointAt(camera->farClip);
    targetDirection = Normalized(targetPosition - camera->Object()->Position());
    worldHelper->SetPosition(targetPosition);
}

void SniperScript::UpdateWeapon() {
    const Weapon inHand = currentWeapon;
    if (controller->scope && inHand->AllowScope()) ToggleScope(!isInSnipeMode);

    // Raised above the level, the weapon would hide what is aimed at.
    const Vec3 eye = camera->Object()->Position();
    weaponDirection = targetPosition - eye;
    weaponDirection.y = std::min(weaponDirection.y, 0.0f);
    weaponDirection = Normalized(weaponDirection);
    weaponLocationHelper->SetRotation(LookRotation(weaponDirection));
    startPosition = eye - kUp * kShotDrop;
    // Taken anew from the lowered start, so that the line still meets the target. For a target 10
    // metres ahead at eye level it rises by 0.1 over that distance.
    direction = Normalized(targetPosition - startPosition);

    hitData = hasHit ? Projectiles::RayCastHitToHitData(hit) : HitData();
    if (!inHand->UpdateWeapon(controller->fire, startPosition, targetPosition, hitData)) return;
    ObjectExtensions::PlayInChildren(muzzleFlashObject);
    cameraSniperData->SetRecoilAngle(inHand->recoil);
}

// The flag changes last because ZoomOut reads the old value to tell a real unscoping from a
// repeated call. Set any earlier, it would make ZoomOut return before it carries the aim over.
void SniperScript::ToggleScope(bool aState) {
    if (playerPanelScript) playerPanelScript->SetScope(aState);
    currentWeapon->SetScope(aState);
    ScopeCamera(aState);
    isInSnipeMode = aState;
}

void SniperScript::ScopeCamera(bool aState) {
    aState ? ZoomIn() : ZoomOut();
    // Read after the zoom, since both directions of it turn the eye.
    cameraSniperData->sourceRotation = camera->Object()->Rotation();
}

void SniperScript::ZoomIn() {
    const Ref<SceneObject> eye = camera->Object();
    eye->LookAt(targetPosition);
    camera->fieldOfView = currentWeapon->actualScopeFov;

    // The aim stays where it is on the view, off centre. Mirroring the point now under it through the centre line
    // turns the eye by that offset the other way, which brings the aim back over the first point.
    UpdatePositionAndDirection();
    // The point on the centre line at the target's distance, against which the offset of the aim
    // is measured.
    distance = Length(targetPosition - eye->Position());
    camPosDistance = eye->Position() + eye->Forward() * distance;
    screenLength = Length(targetPosition - camPosDistance);
    screenDirection = Normalized(targetPosition - camPosDistance);
    storedTarget = targetPosition;
    storedDirection = screenDirection;
    storedLength = screenLength;
    // Suppose the aim now falls 3 metres right of the centre line. Going back twice that length
    // makes the eye look 3 metres left of the line, so the off-centre aim lies about over the
    // point chosen before scoping.
    eye->LookAt(storedTarget - storedDirection * (2 * storedLength));
    cameraSniperData->SetWobbleMultiplier(0);
}

void SniperScript::ZoomOut() {
    spawnData.Reset(camera->Object());
    camera->fieldOfView = currentWeapon->defaultFov;
    cameraSniperData->ResetWobbleMultiplier();
    // Only a scoped post that takes input has an aim to carry over. Other calls just put back the
    // eye, its field of view and its wobble.
    if (!allowInput || !isInSnipeMode) return;

    // Relies on the pose and field of view restored above: the point aimed at through the scope is
    // looked up in the wide view, and its place there becomes the new aim. Its depth is dropped.
    const Vec3 aim = Vector3Extensions::SetZ(camera->WorldToViewportPoint(targetPosition), 0);
    controller->viewportPosition = controller->sourceViewportStartPosition = aim;
    // A drag still under way would otherwise add its whole length to the new start.
    controller->ResetInputPositions();
}

// The operator

void SniperScript::ShowOperator() {
    for (const Ref<Renderer>& renderer : operatorRenderers) renderer->SetEnabled(true);
}

void SniperScript::HideOperator() {
    for (const Ref<Renderer>& renderer : operatorRenderers) renderer->SetEnabled(false);
}

Ref<SceneObject> SniperScript::GetOperatorTarget() const {
    // The model needs a "Targets" node with at least one child.
    const Ref<SceneObject> points = operatorObject->FindDeep("Targets");
    return points->Child(Random::Range(0, points->ChildCount()));
}

// Returns true only for the hit that kills. The flesh sound comes even when the post cannot be
// hurt, and sounds are kept to posts held by a real user. A killing hit goes to Die and does not
// raise OnDamaged.
bool SniperScript::Damage(DamageData& aDamageData) {
    if (airConsoleUser->isRealUser) Audio::PlaySFX(FleshSound());
    if (!CanBeHurt()) return false;
    if (Wound(aDamageData.damage)) return Die(aDamageData);
    if (airConsoleUser->isRealUser) Audio::PlayCue(sniperData->hitCue);
    OnDamaged(aDamageData);
    return false;
}

bool SniperScript::Die(DamageData& aDamageData) {
    if (airConsoleUser->isRealUser) Audio::PlayCue(sniperData->deathCue);
    Snipers::Killed(this);
    OnDied(aDamageData);
    return true;
}

void SniperScript::RestoreHealth() {
    data->ResetHealth(false);
    OnHealthRestored({});
}

void SniperCharacterScript::Initialize(Ref<SniperScript> aSniperScript,
                                       std::shared_ptr<SniperCharacterData> aSniperCharacterData) {
    sniperScript = aSniperScript;
    data = std::move(aSniperCharacterData);
    // Takes the whole operator off the default layer, the only one that the aim's ray tests.
    ObjectExtensions::SetLayerRecursively(Object(), Layers::Named("Dynamics"));
}

// Must sit on the object that has the Camera, whose events then bracket each drawing of this
// post's view.
void CameraRenderSniper::Initialize(Ref<SniperScript> aSniperScript) {
    sniperScript = aSniperScript;
    GetComponent<Camera>()->OnPreCull.Add(this, &CameraRenderSniper::OnPreCull);
    GetComponent<Camera>()->OnPostRender.Add(this, &CameraRenderSniper::OnPostRender);
}

// Sets the scene up for this camera alone. With four posts, the view of post 2 shows the weapon of
// post 2 and the operators of 1, 3 and 4. Each listed post must have a current weapon.
void CameraRenderSniper::OnPreCull() {
    sniperScript->HideOperator();
    for (const Ref<SniperScript>& post : Snipers::Ensure().allSnipers) {
        post == sniperScript ? post->currentWeapon->Show() : post->currentWeapon->Hide();
    }
}

// Undoes the hiding, so that the next camera to draw finds all weapons and this operator visible
// again.
void CameraRenderSniper::OnPostRender() {
    sniperScript->ShowOperator();
    for (const Ref<SniperScript>& post : Snipers::Ensure().allSnipers) post->currentWeapon->Show();
}

}  // namespace palisk
