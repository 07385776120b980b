/*
 * Launches steered missiles in three ways: at once from the kart, after a lift and a run up a
 * rail, or from high above the track. All three go through LaunchMissile, which creates the
 * missile and sets it up for a computer or a player. The base class does the timing, but
 * MobileRedeemerScript runs its own stages first and lets the duration count only once the missile
 * is away.
 */
#include "kart/specials/MissileSpecials.h"

#include "combat/effects/ParticleHelpers.h"
#include "combat/projectiles/Projectiles.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/extensions/Vector3Extensions.h"
#include "framework/flow/ChallengeData.h"
#include "vehicles/body/VehicleScript.h"
#include "vehicles/effects/Dummies.h"

namespace palisk {

REGISTER_CLASS(RedeemerScript, SpecialWeaponScript);
REGISTER_CLASS(MobileRedeemerScript, SpecialWeaponScript);
REGISTER_CLASS(DFAScript, SpecialWeaponScript);

namespace {

constexpr float kRailGain = 1.65f;  // metres per second, each frame
constexpr float kRailSpeed = 60;    // metres per second, at which the missile leaves
constexpr float kDiveHeight = 150;  // metres
constexpr float kDiveStart = 70;    // metres ahead of the kart, without a path to go by
constexpr float kDiveAim = 120;

template <class Missile>
Ref<Missile> LaunchMissile(SpecialWeaponScript& special, std::string_view kind, Vec3 from, Vec3 direction,
                           Vec3 aim = kZero) {
    // Create wants a hit, so one is made up at the aim point. Only DFAScript gives an aim; the
    // others leave it at zero.
    HitData hit = HitData::At(aim);
    hit.result = true;
    const Ref<VehicleScript> kart = special.vehicleScript;
    // Comes out empty when the created projectile is not of the wanted type, so callers check
    // before they use it.
    const auto missile = Projectiles::Create(kind, from, direction, hit, {}, kart->Object()).As<Missile>();
    if (missile) kart->data->isAI ? missile->InitializeAI(kart, &special) : missile->InitializeUser(kart, &special);
    return missile;
}

}  // namespace

void RedeemerScript::InitializeSpecific() {
    SpecialWeaponScript::InitializeSpecific();
    redeemerMissile = Object()->Require("RedeemerMissile");
}

void RedeemerScript::Activate() {
    SpecialWeaponScript::Activate();
    // The launched missile takes the place of the one on show. UpdateCoolDown brings it back in
    // the frame in which the base clears coolDownActive.
    redeemerMissile->SetActive(false);
    if (!IsAI()) {
        redeemerMissileScript = LaunchMissile<RedeemerMissileScript>(*this, "Redeemer", redeemerMissile->Position(),
                                                                     redeemerMissile->Forward());
    }
    Audio::PlaySFX("Weapons/RedeemerLaunch");
}

void MobileRedeemerScript::InitializeSpecific() {
    SpecialWeaponScript::InitializeSpecific();
    scudCarrier = Part("ScudCarrier");
    scudMissile = Part("ScudMissile");
    sourcePosition = scudMissile->LocalPosition();
    sourceRotation = scudMissile->LocalRotation();
}

void MobileRedeemerScript::Activate() {
    // Stands in for the base's Activate, which would switch the view and capture the cursor right
    // away; here the cursor waits for Launch. The duration is filled now but not counted before
    // the Reset state.
    StartTiming();
    HandOverDriver();
    lifted = waited = speed = 0;
    state = States::Lift;
}

void MobileRedeemerScript::Deactivate() {
    SpecialWeaponScript::Deactivate();
    // A launch that is called off must not leave the missile burning, or half way up the rail.
    if (launchEffect) ReleaseParticles(std::exchange(launchEffect, nullptr));
    scudMissile->SetLocalPose(sourcePosition, sourceRotation);
}

void MobileRedeemerScript::UpdateActive() {
    // One stage per frame. The duration is counted in Reset alone, so however long the lift and
    // run take, the missile gets its full time.
    if (state == States::Lift) {
        Tilt(0, liftAngle);
        if (lifted >= liftDuration) Ignite();
    } else if (state == States::LaunchDelay) {
        waited += deltaTime;
        if (Time::RunOut(launchDelay - waited, deltaTime)) state = States::Launch;
    } else if (state == States::Launch) {
        RunUp();
    } else if (state == States::Reset) {
        CountDuration();
    }
}

void MobileRedeemerScript::UpdateCoolDown() {
    Tilt(liftAngle, 0);
    // The base counts the cool-down before this call, so its last frame already finds the flag
    // cleared and puts the missile back on the rail.
    if (!coolDownActive) scudMissile->SetActive(true);
}

void MobileRedeemerScript::Tilt(float from, float to) {
    Time::CountUp(lifted, liftDuration, deltaTime);
    // Halfway through the 3 seconds the pitch is -30 degrees, going up or coming down. The other
    // two angles stay as they are.
    const float pitch = Lerp(from, to, lifted / liftDuration);
    scudCarrier->SetLocalEuler(Vector3Extensions::SetX(scudCarrier->LocalEuler(), pitch));
}

void MobileRedeemerScript::Ignite() {
    state = States::LaunchDelay;
    launchEffect = Dummies::Attach("Effects/Projectiles/ScudMissileLaunchEffect_Prefab", scudMissile);
    ObjectExtensions::SetEmissionInChildren(launchEffect, true);
}

void MobileRedeemerScript::RunUp() {
    // The gain is per frame, not per second: 36 frames give 59.4 and the 37th is capped at 60,
    // whatever the frame rate. The length of the run does depend on the frame time.
    speed = std::min(kRailSpeed, speed + kRailGain);
    scudMissile->Translate(kForward * (speed * deltaTime));
    // Has to come before Launch, which may give the effect away and leave launchEffect empty.
    UpdateLaunchEffect();
    if (speed >= kRailSpeed) Launch();
}

void MobileRedeemerScript::UpdateLaunchEffect() {
    // Picked by their order in the effect's template. Shrinking by a tenth each frame leaves about
    // 2 percent of the radius and angle after 37 frames.
    for (const int smokeOrSparks : {1, 2}) {
        EmitterShape& shape = launchEffect->Child(smokeOrSparks)->GetComponent<ParticleSystem>()->shape;
        shape.radius *= 0.9f;
        shape.angle *= 0.9f;
    }
}

void MobileRedeemerScript::Launch() {
    redeemerMissileScript =
        LaunchMissile<RedeemerMissileScript>(*this, "MobileRedeemer", scudMissile->Position(), scudMissile->Forward());
    // Emptying launchEffect hands it over, so Deactivate will not release it a second time.
    // Without a missile it stays here for Deactivate to release.
    if (redeemerMissileScript) redeemerMissileScript->Carry(std::exchange(launchEffect, nullptr));
    if (!IsAI()) {
        SetCursorCaptured(true);
        // UpdateCoolDown counts this up again, so the carrier takes the full 3 seconds to come
        // down.
        lifted = 0;
    }
    state = States::Reset;
    scudMissile->SetActive(false);
    // Only now, since LaunchMissile had to read the pose at the top of the rail.
    scudMissile->SetLocalPose(sourcePosition, sourceRotation);
    Audio::PlaySFX("Weapons/RedeemerLaunch");
}

void DFAScript::Activate() {
    SpecialWeaponScript::Activate();
    Launch();
}

void DFAScript::Deactivate() {
    SpecialWeaponScript::Deactivate();
    if (missile) missile->SetMissileVisibility(true);
}

void DFAScript::Launch() {
    const auto [below, aim] = ChooseDive();
    const Vec3 start = below + kUp * kDiveHeight;
    // Without a path on level ground, the missile starts 70 metres ahead and 150 up and aims 120
    // ahead: 50 forward for 150 down, a steep dive.
    missile = LaunchMissile<DFAMissileScript>(*this, "DFA", start, Normalized(aim - start), aim);
    Audio::PlaySFX("Weapons/DFALaunch");
}

std::pair<Vec3, Vec3> DFAScript::ChooseDive() const {
    const bool hasNobodyAhead =
        Challenges::challengeData->subType == Challenges::SubTypes::Menu || vehicleScript->race->position == 1;
    // A computer kart dives ahead of its target. A player dives along the path ahead of their own
    // kart, where the rivals are, but in the lead or in the menu simply straight ahead.
    const Ref<VehicleScript> marked = IsAI() ? Target() : hasNobodyAhead ? nullptr : vehicleScript;
    if (!marked || !marked->race->closestSegment) {
        const Ref<SceneObject> kart = vehicleScript->Object();
        return {kart->Position() + kart->Forward() * kDiveStart, kart->Position() + kart->Forward() * kDiveAim};
    }
    const VehicleRaceData& race = *marked->race;
    const auto nodeAhead = [&](int offset) {
        const int count = int(race.path->segments.size());
        // Wraps both ways round the path: of 100 nodes, 98 + 5 gives node 3, and 2 - 5 gives -3,
        // then 97. The count is an int because an unsigned one would spoil the negative case.
        return race.path->segments[((race.closestSegment->id + offset) % count + count) % count]->startPosition;
    };
    // at throws if the special's entry lists fewer than two offsets.
    return {nodeAhead(specialData.wayPointOffset.at(0)), nodeAhead(specialData.wayPointOffset.at(1))};
}

}  // namespace palisk
