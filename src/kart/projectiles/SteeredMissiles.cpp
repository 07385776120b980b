/*
 * Flies the two missiles of specials, one that turns and one that slides along a fixed line. Both
 * steps begin with Strike(), whose long look also feeds the distance to the special and answers
 * IsAboutToHit() later in the same step. Steering comes from a controller component on the
 * missile, and its results take effect on the next frame's move. Shortly before an impact the
 * special is ended, which gives a player's view back; Detonate() then clears up sounds, holder and
 * carried effect before the missile expires.
 */
#include "kart/projectiles/SteeredMissiles.h"

#include "combat/effects/ParticleHelpers.h"
#include "engine/render/MeshRenderer.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/extensions/TransformExtensions.h"
#include "kart/specials/SpecialWeaponScript.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(RedeemerUserController, Component);
REGISTER_CLASS(RedeemerAIController, Component);
REGISTER_CLASS(DFAUserController, Component);
REGISTER_CLASS(DFAAIController, Component);
REGISTER_CLASS(RedeemerMissileScript, ProjectileScript);
REGISTER_CLASS(DFAMissileScript, ProjectileScript);

namespace {
constexpr float kSight = 500;       // metres
constexpr float kLookAhead = 0.1f;  // metres that a frame's travel overlaps the next
constexpr float kBoost = 2;
constexpr float kSlideGain = 3;  // metres per second, each frame
constexpr float kSlideDecay = 0.8f;
}  // namespace

void SteeredMissileScript::InitializeSpecific() {
    if (trailType == TrailType::Particles) ObjectExtensions::SetLoopInChildren(trail, true);
}

void SteeredMissileScript::InitializeUser(Ref<VehicleScript> kart, Ref<SpecialWeaponScript> special) {
    vehicleScript = kart;
    specialWeaponScript = special;
    // The holder must exist before the special is given its view. For the kind "DFA" the view is
    // "DFAMissile" and the sounds are "Weapons/DFALoop1" and "Weapons/DFALoop2".
    holder = SceneObject::Create(fmt::format("{}Holder{}", kind, kart->data->name), Object());
    special->SetView(fmt::format("{}Missile", kind), holder);
    for (const int loop : {1, 2}) {
        sounds.push_back(Audio::PlaySFX3D(fmt::format("Weapons/{}Loop{}", kind, loop), Object(), 1, -1, 0, 100));
    }
    // Comes last, because the override may read specialWeaponScript or add to the sounds.
    AddUserController();
}

void SteeredMissileScript::InitializeAI(Ref<VehicleScript> kart, Ref<SpecialWeaponScript> special) {
    vehicleScript = kart;
    specialWeaponScript = special;
    // Such a missile gets no holder, view or loops, and Detonate() leaves its special alone.
    isAI = true;
    AddAIController();
}

void SteeredMissileScript::Carry(Ref<SceneObject> effect) {
    carriedEffect = effect;
    effect->SetParent(Object());
}

bool SteeredMissileScript::Strike(Vec3 direction, float travel) {
    const bool seesOther = Probe(Object()->Position(), direction, kSight);
    if (specialWeaponScript) specialWeaponScript->specialData.distance = rayCastHit.distance;
    // With 2 m of travel this frame, something 2.1 m away is struck now and something further off
    // is left for a later frame.
    if (!seesOther || rayCastHit.distance > travel + kLookAhead) return false;
    Object()->SetPosition(rayCastHit.point);
    Detonate(hitObject);
    return true;
}

void SteeredMissileScript::EndSpecial() {
    // Several paths of one flight come through here, often on successive frames, so the special's
    // Reset() has to bear repeated calls.
    if (specialWeaponScript) specialWeaponScript->Reset();
}

// Sets the offset afresh from the centre, so the shaking never adds up to a drift. Only a player's
// missile has the holder that this needs.
void SteeredMissileScript::ShakeView(float metres) { holder->SetLocalPosition(Random::InUnitSphere() * metres); }

void SteeredMissileScript::FinishFlightStep() {
    StartTrail();
    // The player may have set it off earlier in this step, and it must not detonate twice.
    if (!destroyed && Age()) Detonate();
}

void SteeredMissileScript::Detonate(Ref<SceneObject> target) {
    if (!isAI) EndSpecial();  // the camera must leave before its holder does
    for (const Audio::SFX3D& sound : sounds) sound.Destroy();
    if (holder) holder->Destroy();
    if (carriedEffect) ReleaseParticles(carriedEffect);
    if (const auto body = GetComponent<MeshRenderer>()) body->SetEnabled(true);  // for its next use
    Expire(target);
}

void RedeemerMissileScript::AddUserController() {
    userController = Object()->AddComponent<RedeemerUserController>();
    // Reads the special, so InitializeUser() has to store it first. A rotateSpeed of 10 allows 50
    // degrees per second on that axis.
    turnLimit = specialWeaponScript->specialData.rotateSpeed * 5.0f;
}

void RedeemerMissileScript::Step() {
    const float travel = data.speed * deltaTime;
    // Detonate() ends the special only for a player, so the computer's missile needs this call.
    if (Strike(Object()->Forward(), travel)) return EndSpecial();
    Advance(Object()->Forward());
    Object()->Rotate(kUp * (horRotation * deltaTime));
    Object()->Rotate(kLeft * (verRotation * deltaTime));

    // Ten frames of travel ahead: at 100 m/s and 0.02 s that is 20 m. The input stays disabled
    // from here on, so if the obstacle drops out of sight SteerAsPlayer() sets both turns to 0.
    if (IsAboutToHit(travel * 10)) {
        if (userController) userController->SetEnabled(false);
        EndSpecial();
    } else if (isAI) {
        SteerAsComputer();
    } else if (userController) {
        SteerAsPlayer();
    }
    FinishFlightStep();
}

void RedeemerMissileScript::SteerAsComputer() {
    // The small addend gets the growth going from 0, where a factor alone would stay. The shares
    // run 0.0011, 0.00231 and so on up to 0.2, with or without a target.
    interpolationSpeed = std::min(0.2f, (interpolationSpeed + 0.001f) * 1.1f);
    const Ref<VehicleScript> target = specialWeaponScript ? specialWeaponScript->Target() : nullptr;
    if (target) TransformExtensions::TurnTowards(Object(), target->data->boundsCenter, interpolationSpeed);
}

void RedeemerMissileScript::SteerAsPlayer() {
    const RedeemerUserController& input = *userController;
    const bool steers = input.IsEnabled();
    horRotation = steers && input.horAxisAsBool ? turnLimit.x * Clamp(input.horAxis, -1.0f, 1.0f) : 0;
    verRotation = steers && input.verAxisAsBool ? turnLimit.y * Clamp(input.verAxis, -1.0f, 1.0f) : 0;
    if (steers) ShakeView(0.15f);
    if (input.cancel) EndSpecial();
    // Stays last, since detonating destroys the holder that ShakeView() moves. Cancelling only
    // ends the special; the missile flies on.
    if (input.explode) Detonate();
}

void DFAMissileScript::AddUserController() {
    userController = Object()->AddComponent<DFAUserController>();
    // Kept in the shared list so that Detonate() ends it along with the loops.
    boost = WeaponSound(sounds.emplace_back(Audio::GetSFX3D("Pickups/PickUpNitro", Object(), 30)));
    SetMissileVisibility(false);
}

void DFAMissileScript::SetMissileVisibility(bool state) { GetComponent<MeshRenderer>()->SetEnabled(state); }

void DFAMissileScript::Step() {
    const float travel = data.speed * speedMultiplier * deltaTime;
    if (Strike(data.direction, travel)) return;
    // The slide follows the missile's own right and up, while data.direction stays as it was
    // launched.
    const Vec3 slide = Object()->Right() * horSpeed + Object()->Up() * verSpeed;
    Object()->SetPosition(Object()->Position() + data.direction * travel + slide * deltaTime);
    if (IsAboutToHit(travel * 20)) EndSpecial();

    if (aiController) speedMultiplier = aiController->boost ? kBoost : 1;
    if (userController) SteerAsPlayer();
    FinishFlightStep();
}

void DFAMissileScript::SteerAsPlayer() {
    DFAUserController& input = *userController;
    input.SetEnabled(vehicleScript && !vehicleScript->destroyed);
    if (input.IsEnabled()) {
        speedMultiplier = input.boost ? kBoost : 1;
        // Acts only when the wish and the sound differ, so holding the boost does not restart the
        // sound each frame.
        if (input.boost != boost.IsPlaying()) input.boost ? boost.Play() : boost.Stop();
        const auto slide = [&](float speed, float axis, bool engaged) {
            // While engaged, each frame adds up to 3 m/s; once released, 30 falls to 24 and then
            // 19.2. The limit is the plain speed, without the boost.
            return Clamp(engaged ? speed + axis * kSlideGain : speed * kSlideDecay, -data.speed, data.speed);
        };
        horSpeed = slide(horSpeed, input.horAxis, input.horAxisAsBool);
        verSpeed = slide(verSpeed, input.verAxis, input.verAxisAsBool);
        ShakeView(0.45f * speedMultiplier);
    } else {
        // With its kart gone the missile stops sliding at once instead of easing out.
        horSpeed = verSpeed = 0;
    }
    if (input.cancel) EndSpecial();
}

}  // namespace palisk
