/*
 * Carries what guns and strikes share: building arms and model on the mount, the state, the scope
 * and the ammunition. Initialize builds the objects and Destroy takes them down. SetState sets an
 * animator trigger, and the events of the arms' clips return through HandleAnimationEvent, which
 * moves the state on and tells the listeners. A weapon without arms gets no animator, so its state
 * changes by direct calls alone.
 */
#include "sniper/weapons/PaliskWeaponData.h"

#include "combat/projectiles/ProjectileScript.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/resources/Loader.h"
#include "sniper/Gunplay.h"
#include "sniper/mission/PaliskChallengeData.h"
#include "sniper/posts/SniperScript.h"
#include "sniper/weapons/PaliskWeapons.h"

namespace palisk {

REGISTER_CLASS(PaliskWeaponData, Asset, name, displayName, type, hasArms, prefab, offset, hasScope, scopeSprite,
               scopeScale, hasScopeNoise, noiseColor, defaultFov, scopeFov, originalRof, resetRofOnRelease, projectile,
               damage, recoil, removeWhenEmpty, autoReload, clipAmmo, infiteAmmo, clips, infiniteClips,
               maxReloadDuration, damageStat, ammoStat, reloadStat, hasMiscStats, hasPerks, kickbackPower,
               kickbackRecover, perk1, perk2);

// Keeps the loaded counts as the full clip and the full stock, since play counts clipAmmo and
// clips down. An originalRof of 20 becomes 20 / 30, about 0.67 seconds.
void PaliskWeaponData::OnLoaded() {
    constexpr float kRofUnitsPerSecond = 30;
    state = States::Idle;
    metaType = PaliskWeapons::GetMetaType(name);
    sourceClipAmmo = clipAmmo;
    sourceClips = clips;
    rof = sourceRof = originalRof / kRofUnitsPerSecond;
}

// In hand

void PaliskWeaponData::Initialize(Ref<SniperScript> aSniperScript, Ref<SceneObject> aWeaponLocationDummy) {
    sniperScript = aSniperScript;
    weaponLocationDummy = aWeaponLocationDummy;
    weaponDummy = nullptr;
    if (hasArms) BuildArms();
    if (hasScope && scopeSprite) Graphics::Preload(*scopeSprite->texture);

    weapon = Loader::LoadTemplate(fmt::format("Weapons/{}/{}", PlatformFolder("Palisk"), prefab));
    // An empty object takes the place of a missing model, so the steps below have something to
    // work on.
    if (!weapon) weapon = SceneObject::Create(prefab);
    FitModel();
    TransformExtensions::ResetToParent(weapon, weaponDummy ? weaponDummy : weaponLocationDummy);
    weaponLocationDummy->SetLocalPosition(offset);
    // By now the model hangs from the arms' WeaponDummy, if they have one, so a search from the
    // arms finds its renderers too.
    renderers = (hasArms ? arms : weapon)->GetComponentsInChildren<Renderer>();
}

void PaliskWeaponData::BuildArms() {
    armsAnimator = Loader::AttachTemplate("Characters/PlayerArms/ArmsAnimator_Prefab", weaponLocationDummy, false);
    animator = armsAnimator->GetComponent<Animator>();
    SetupAnimationsSpeed();
    SniperArmsScript::Initialize();
    sniperArmsScript = armsAnimator->GetComponent<SniperArmsScript>();
    sniperArmsScript->OnEventFired.Add(this, &PaliskWeaponData::HandleAnimationEvent);
    arms = Loader::AttachTemplate(
        fmt::format("Characters/{}/{}", PlatformFolder("PlayerArms"), sniperScript->sniperData->playerArms),
        armsAnimator->FindDeep("AnimationHolder"), false);
    weaponDummy = arms->FindDeep("WeaponDummy");
}

// A HandlingTime of 0.8 gives a reloadDuration of 0.8 of the maximum and sets both multipliers to
// 1 / 0.8 = 1.25. It must not be 0.
void PaliskWeaponData::SetupAnimationsSpeed() {
    const float share = sniperScript->sniperData->HandlingTime();
    reloadDuration = maxReloadDuration * share;
    animator->SetFloat("SwitchMultiplier", 1 / share);
    animator->SetFloat("ReloadMultiplier", 1 / share);
}

void PaliskWeaponData::Destroy() {
    Hide();  // the objects last until the frame has been drawn
    renderers.clear();
    if (sniperArmsScript) sniperArmsScript->OnEventFired.RemoveAll(this);
    if (armsAnimator) armsAnimator->Destroy();
    if (weapon) weapon->Destroy();
}

void PaliskWeaponData::Show() {
    for (const Ref<Renderer>& renderer : renderers) renderer->SetEnabled(true);
}

void PaliskWeaponData::Hide() {
    for (const Ref<Renderer>& renderer : renderers) renderer->SetEnabled(false);
}

// States

void PaliskWeaponData::SetState(States aState) {
    previousState = std::exchange(state, aState);
    if (!animator) return;
    // Clears triggers that the animator has not used yet, or an older act could still start after
    // this one.
    ResetTriggers(*animator);
    animator->SetTrigger(ToString(state));
}

void PaliskWeaponData::HandleAnimationEvent(SniperArmsScript::Events anEvent) {
    using enum SniperArmsScript::Events;
    switch (anEvent) {
        case EndReady: SetState(States::Idle); return OnWeaponReadied();
        case EndHolster: return OnWeaponHolstered();
        case StartFire: return OnWeaponFire();
        // The enumerator StartReload hides the method of that name here, hence the this->.
        case EndFire: CheckForReload() ? this->StartReload() : SetState(States::Idle); return OnWeaponFired();
        case StartReload: return OnWeaponReload();
        case EndReload:
            // The clip is full and the state Idle before the listeners hear of it.
            Reload();
            SetState(States::Idle);
            return OnWeaponReloaded();
        default: return;
    }
}

std::string PaliskWeaponData::GetAnimationName() const { return animator ? animator->ClipName() : ""; }

bool PaliskWeaponData::IsAnimationPlaying(std::string_view anAnimationName) const {
    return animator && animator->IsInState(anAnimationName);
}

// The scope

bool PaliskWeaponData::AllowScope() const {
    if (!hasScope && sniperScript->HasPlayerPanel()) sniperScript->playerPanelScript->ShowNoScope();
    return hasScope && (state == States::Idle || state == States::Fire);
}

void PaliskWeaponData::SetScope(bool aState) {
    if (!hasScope) return;
    UpdateFovAndScale();
    if (sniperScript->HasPlayerPanel())
        sniperScript->playerPanelScript->SetScopeSprite(scopeSprite, actualScopeScale, noiseColor);
    inScopeMode = aState;
}

void PaliskWeaponData::UpdateFovAndScale() {
    if (!sniperScript->HasCamera()) return;
    // A view of half the height zooms twice as far, so that things are as large on the screen as in a full one.
    const Rect view = sniperScript->camera->rect;
    // A quarter view would give 0.5 / 0.5 = 1 like a full one, so it gets its 2 by hand: a
    // scopeFov of 7 becomes 3.5 and a scale of 1 becomes 2. Half the width at full height gives
    // 0.5, so 14 and 0.5.
    const float ratio = view.width == 0.5f && view.height == 0.5f ? 2 : view.width / view.height;
    actualScopeFov = scopeFov / ratio;
    actualScopeScale = scopeScale * ratio;
}

// Ammunition

bool PaliskWeaponData::TriggerBites(bool aFireInput) {
    // The countdown comes first because && stops at the first false: behind aFireInput it would
    // run only while the trigger is held. Call this once a frame.
    return Time::CountDown(rof) && aFireInput && clipAmmo > 0 && (state == States::Idle || state == States::Fire);
}

void PaliskWeaponData::SpendShot() {
    if (!infiteAmmo) --clipAmmo;
}

// Only starts the act; the clip stays as it is until the EndReload event calls Reload.
void PaliskWeaponData::StartReload() {
    sniperScript->ToggleScope(false);
    SetState(States::Reload);
}

void PaliskWeaponData::Reload() {
    // Rounds left in the clip are not added: 2 left of 5 makes 5, not 7.
    clipAmmo = sourceClipAmmo;
    if (!infiniteClips) --clips;
}

void PaliskWeaponData::SpareOwnSide(ProjectileScript& shot) {
    const auto spare = [&](const auto& objects) {
        shot.exclude.insert(shot.exclude.end(), objects.begin(), objects.end());
    };
    spare(Snipers::GetSniperTargets());
    if (const auto mission = Snipers::Ensure().challengeData) spare(mission->targets);
}

}  // namespace palisk
