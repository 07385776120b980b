/*
 * Runs the frame, the hit flash and the end of every armed vehicle, leaving aiming and firing to
 * the kind. Each frame ends the flash if it is due, then calls Aim and Fight unless the mission is
 * over or time stands still. Damage either enters Hit, which starts the flash, or goes to Die,
 * which swaps the vehicle for a wreck and an explosion. Sounds made here are kept in one list and
 * destroyed with the vehicle.
 */
#include "sniper/enemies/EnemyVehicleScript.h"

#include "combat/effects/Debris.h"
#include "combat/effects/Explosions.h"
#include "engine/render/Renderer.h"
#include "framework/resources/Loader.h"
#include "framework/utils/Rays.h"
#include "sniper/Gunplay.h"

namespace palisk {

REGISTER_CLASS(EnemyVehicleScript, EnemyScript);

namespace {
constexpr float kSoundNear = 150, kSoundFar = 280;  // metres: heard in full, and not at all
constexpr float kAimRayLength = 1500;               // metres
constexpr float kAimTolerance = 1;                  // degrees
}  // namespace

void EnemyVehicleScript::Initialize(std::shared_ptr<CharacterData> aCharacterData) {
    EnemyScript::Initialize(std::move(aCharacterData));
    main = Part(bodyName);
    wear.smokeDummyObject = main->FindDeep("Smoke_Dummy");
    hitRenderers = {main->GetComponent<Renderer>()};
    // ShowHit gives this one material back to all hit renderers, so parts that a kind adds must
    // wear the same material as the main body.
    sourceMaterial = hitRenderers[0]->SharedMaterial();
    hitMaterial =
        Loader::LoadMaterial(fmt::format("3D/Vehicles/{}/{}Hit_Material", PlatformFolder("Materials"), bodyName), true);
}

void EnemyVehicleScript::EnterState(std::string_view) {
    if (state == States::Hit) SetHitEffect();
    // After the end, neither a hit nor a released queue may send it back to work.
    if (state != States::Cheer && state != States::Die && MissionIsOver()) SetState(States::Cheer);
}

void EnemyVehicleScript::OnFrame() {
    if (destroyed) return;
    // The flash is handled before the return below, so a vehicle hit just as the mission ends does
    // not keep its hit material.
    if (hit) UpdateHitEffect();
    // Turning goes by a share per frame rather than by time, so without the test for a zero delta
    // the gun would still turn during a pause.
    if (state == States::Cheer || Time::Delta() == 0) return;
    targetInSight = targetReference && Aim();
    Fight();
}

bool EnemyVehicleScript::IsLinedUp(Ref<SceneObject> muzzle, float degreesOff) {
    Utils::Raycast(muzzle->Position(), muzzle->Forward(), hitData, kAimRayLength, Layers::kAll);
    // The ray tells only whether something lies ahead, not that it is the target; the angle has to
    // vouch for that.
    return hitData.result && degreesOff <= kAimTolerance;
}

void EnemyVehicleScript::ShowHit(bool on) {
    hit = on;
    // The full time is restored on every call, so a second hit during a flash prolongs it.
    hitMaterialDuration = sourceHitMaterialDuration;
    for (const Ref<Renderer>& renderer : hitRenderers) renderer->SetSharedMaterial(on ? hitMaterial : sourceMaterial);
}

void EnemyVehicleScript::UpdateHitEffect() {
    if (Time::CountDown(hitMaterialDuration)) ResetHitEffect();
}

bool EnemyVehicleScript::Damage(DamageData& aDamageData) {
    if (!CanBeHurt()) return false;
    if (Wound(aDamageData.damage)) return Die(aDamageData);
    // Read after Wound, so that the smoke and wear match the health that is left.
    SetDamageState(data->healthPercentage);
    SetState(States::Hit);
    return false;
}

bool EnemyVehicleScript::Die(DamageData& aDamageData) {
    RemoveFollowPathScript();
    aDamageData.result = DamageResult::Kill;
    // The state is Die before the kill is reported and the wreck made, so EnterState cannot turn a
    // dying vehicle to Cheer.
    SetState(States::Die);
    Enemies::Killed(this, aDamageData);

    const Ref<SceneObject> wreck = Debris::Create(Object(), bodyName + "Debris_Prefab", "Debris/", nullptr, false);
    const Ref<SceneObject> explosion =
        Explosions::Explode(wreck, bodyName + "Explosion_Prefab", "Effects/Explosions/", aDamageData.sender, false);
    if (explosion) {
        explosion->SetPosition(Object()->Position());
        // As a child of the wreck, the explosion shares its fate rather than that of the vehicle,
        // which is destroyed next.
        explosion->SetParent(wreck);
    }
    DestroyEnemy(false);
    return true;
}

Audio::SFX3D EnemyVehicleScript::PrepareSound(std::string_view name, Ref<SceneObject> emitter) {
    // The list keeps one copy of the handle for OnDestroy, and the caller gets another to play it
    // with.
    return sounds.emplace_back(Audio::GetSFX3D(name, emitter, 1, 0, kSoundNear, kSoundFar));
}

Audio::SFX3D EnemyVehicleScript::StartEngine(std::string_view name, float volume) {
    return sounds.emplace_back(Audio::PlaySFX3D(name, main, volume, -1, kSoundNear, kSoundFar));
}

void EnemyVehicleScript::OnDestroy() {
    for (const Audio::SFX3D& sound : sounds) sound.Destroy();
    EnemyScript::OnDestroy();
}

}  // namespace palisk
