/*
 * Flies a missile in two phases: a dark climb at its kart's speed, then a lit flight that homes or
 * hugs the ground. Both phases share one step, which looks for a hit along the nose before moving
 * and ends the missile when its life runs out. Climb() makes the only change of state, once.
 */
#include "kart/projectiles/HomingMissileScript.h"

#include "framework/extensions/TransformExtensions.h"
#include "framework/flow/ChallengeData.h"
#include "kart/weapons/Muzzle.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(HomingMissileScript, ProjectileScript);

namespace {
constexpr float kTurnShare = 0.45f;  // each frame
}

void HomingMissileScript::InitializeSpecific() {
    if (data.sender) ownerVehicle = data.sender->GetComponent<VehicleScript>();
    // Read once, so later braking by the kart does not slow the climb. Without an owner it stays 0
    // and the missile only rises.
    if (ownerVehicle) launchSpeed = ownerVehicle->settings->currentSpeed;
    SetLit(false);
}

void HomingMissileScript::SetLit(bool lit) {
    if (glow) glow->SetActive(lit);
    if (trail) trail->SetActive(lit);
}

void HomingMissileScript::Step() {
    if (HitAhead(Object()->Forward())) return;
    state == States::Launching ? Climb() : Chase();
    if (Age()) Expire();
}

void HomingMissileScript::Climb() {
    climbed += deltaTime;
    // The climb eases from 3 to 0.3 m/s; halfway, at 0.375 s, it is 1.65.
    const float upSpeed = Lerp(launchUpSpeed, launchUpSpeed * 0.1f, climbed / launchUpDuration);
    Object()->Translate(Vec3(0, upSpeed, launchSpeed) * deltaTime);
    if (!Time::RunOut(launchUpDuration - climbed, deltaTime)) return;
    SetLit(true);
    StartTrail();
    Audio::PlaySFX3D("Weapons/HomingMissilesLaunch", Object(), 1, 0, 15, 75);
    state = States::Flying;
}

void HomingMissileScript::Chase() {
    Advance(Object()->Forward());
    // Chosen anew each frame, so a kart that falls behind or out of range is let go and another
    // may take its place.
    targetVehicle = GetTargetVehicle();
    targetVehicle ? TransformExtensions::TurnTowards(Object(), targetVehicle->data->boundsCenter, kTurnShare)
                  : FollowGround();
}

Ref<VehicleScript> HomingMissileScript::GetTargetVehicle() const {
    const auto& challenge = Challenges::challengeData;
    // Also guards the use of ownerVehicle in the loop, since it is false without an owner.
    const bool hasTeam = ownerVehicle && challenge && challenge->subType == Challenges::SubTypes::Team;
    for (const Ref<VehicleScript>& kart : Vehicles::AllVehicles()) {
        if (kart == ownerVehicle || kart->destroyed || kart->taggedForDestruction) continue;
        if (hasTeam && kart->data->team == ownerVehicle->data->team) continue;
        const Vec3 toKart = kart->Object()->Position() - Object()->Position();
        if (LengthSquared(toKart) < searchRange * searchRange && Dot(toKart, Object()->Forward()) > 0) return kart;
    }
    return {};
}

}  // namespace palisk
