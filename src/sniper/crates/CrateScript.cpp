/*
 * Takes a crate from its spawn height to the ground and handles its breaking. OnFrame counts down
 * to the parachute and, once that reports itself open, brakes the fall; the first contact leads to
 * Landed. Damage can end this at any stage through Die, which reports the crate to Crates before
 * removing it.
 */
#include "sniper/crates/CrateScript.h"

#include "camera_audio/audio/Audio.h"
#include "combat/effects/Debris.h"
#include "combat/effects/Effects.h"
#include "engine/physics/Physics.h"
#include "framework/game/Game.h"
#include "sniper/Gunplay.h"
#include "sniper/crates/CrateParachuteScript.h"

namespace palisk {

REGISTER_CLASS(CrateScript, Component);

namespace {

constexpr float kDropHeight = 100;  // metres
constexpr float kMass = 100;        // kilograms
constexpr float kBrakeGain = 30;    // per second: acceleration for each m/s too many
constexpr float kMostExcess = 30;   // m/s
constexpr float kLandingDustScale = 3;
constexpr float kPlaneVolume = 0.35f;
constexpr const char* kDust = "Dynamics/Effects/DefaultDustPuff_Prefab";

}  // namespace

void CrateScript::Initialize(CrateData aCrateData, Vec3 aTargetPosition) {
    data = std::move(aCrateData);
    data.Initialize();
    targetPosition = aTargetPosition;
    startPosition = targetPosition + kUp * kDropHeight;
    Object()->SetPosition(startPosition);

    Object()->Child(0)->AddComponent<BoxCollider>();
    rigidBody = Object()->AddComponent<RigidBody>();
    rigidBody->SetMass(kMass);
    rigidBody->continuous = true;

    parachuteScript = Object()->Child(1)->AddComponent<CrateParachuteScript>();
    // This also hides the parachute until SetState opens it.
    parachuteScript->Initialize();
    parachuteScript->OnParachuteOpened.Add(this, &CrateScript::OnParachuteOpened);

    Audio::PlaySFX("Vehicles/AC130", kPlaneVolume);
    state = States::Falling;
    Crates::Register(this);
}

void CrateScript::OnFrame() {
    if (Game::state.paused) return;
    if (state == States::Falling && Time::CountDown(timeUntilParachute)) SetState(States::ParachuteOpen);
    // Braking waits for the parachute's event, so the crate still falls freely while the parachute
    // swells.
    if (state == States::FallingParachute) Brake();
}

void CrateScript::Brake() {
    const float sinking = -Dot(rigidBody->Velocity(), Object()->Up());
    if (sinking < 0) return;
    // Sinking at 5 m/s with a limit of 2 gives 3 * 30 * 100 = 9000 newtons upwards, or 90 m/s² on
    // this mass. Below the limit the force turns downwards, which holds the speed near 2. The cap
    // bounds only the upward push.
    rigidBody->AddLocalForce(kUp * (std::min(kMostExcess, sinking - maxFallingSpeed) * kBrakeGain * kMass));
}

void CrateScript::SetState(States aState) {
    state = aState;
    if (state == States::ParachuteOpen) parachuteScript->SetState(CrateParachuteScript::States::Open);
    if (state != States::Landing) return;
    if (const auto dust = Effects::Create(kDust, targetPosition)) dust->SetLocalScale(kOne * kLandingDustScale);
    parachuteScript->SetState(CrateParachuteScript::States::Close);
    // Landing lasts only for this call; the parachute goes on closing by itself.
    state = States::Landed;
}

void CrateScript::OnParachuteOpened() { state = States::FallingParachute; }

bool CrateScript::Damage(DamageData& aDamageData) {
    // A crate that is already broken takes no more hits, so Die and its report run once.
    if (!data.hasHealth || destroyed || taggedForDestruction) return false;
    destroyed = taggedForDestruction = data.SetHealth(aDamageData);
    return destroyed && Die(aDamageData);
}

bool CrateScript::Die(DamageData& aDamageData) {
    // Closed hides the parachute at once, where Close would play the flattening first.
    parachuteScript->SetState(CrateParachuteScript::States::Closed);
    Debris::CreateSimple(Object(), "CrateBig_Prefab", "Dynamics/Debris/", nullptr, true);
    Effects::Create(kDust, Object()->Position());
    Object()->SetActive(false);
    // Listeners hear of it while the crate is still registered and its object not yet destroyed.
    Crates::Destroyed(this, aDamageData);
    DestroyCrate();
    return true;
}

void CrateScript::DestroyCrate() {
    Crates::DeRegister(this);
    Object()->Destroy();
}

}  // namespace palisk
