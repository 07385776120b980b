/*
 * Runs one token on the road, from its placing to its collection and return. Initialize must come
 * first; until it has set pickUp, the frame update does nothing. A kart that enters is checked,
 * rewarded and shown the effect, and the token is hidden. The frame update then either destroys it
 * or counts down to its return. The two subclasses add their own parts, collider placing and
 * sounds.
 */
#include "kart/pickups/PickUpScript.h"

#include "camera_audio/audio/Audio.h"
#include "combat/effects/Effects.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "kart/pickups/PickUps.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(PickUpScript, Component, data);
REGISTER_CLASS(PickUpDefaultScript, PickUpScript);
REGISTER_CLASS(PickUpSimpleScript, PickUpScript);

namespace {
constexpr float kBobStagger = 0.3f;  // seconds from one token to the next
constexpr float kShadowLift = 0.1f;  // metres
}  // namespace

void PickUpScript::Initialize(PickUpData record, const RayHit& ground) {
    data = std::move(record);
    data.Initialize();
    Object()->SetPosition(ground ? ground.point : data.position);

    // The first child is the visible token; a prefab without children is its own token.
    pickUp = Object()->ChildCount() > 0 ? Object()->Child(0) : Object();
    sourcePosition = pickUp->Position() + Vec3(data.yOffset);
    pickUp->SetPosition(sourcePosition);
    pickUp->Rotate(kRight * data.rotationOffset);
    AddPart(pickUp);

    sphereCollider = Object()->AddComponent<SphereCollider>();
    sphereCollider->SetTrigger(true);
    sphereCollider->SetCenter(kZero);
    // Half the diagonal of the mesh's bounds, so the sphere encloses them: extents of (0.3, 0.4,
    // 0) give 0.5.
    sphereCollider->SetRadius(Length(pickUp->GetComponent<MeshRenderer>()->SharedMesh()->LocalBounds().extents));

    // Must run before Enable: a shadow added here is then shown with the rest, and hasAnimation
    // set here makes the token grow in.
    InitializeSpecific(ground ? ground.normal : kUp);
    Enable();
    PickUps::Register(this);
    // Shifts the bobbing so that neighbours are out of step: with five tokens registered the
    // offset is 1.5 seconds.
    timeOffset = float(PickUps::AllPickUps().size()) * kBobStagger;
}

// Call this while the object has its full size, because Grow multiplies the scale stored here.
void PickUpScript::AddPart(Ref<SceneObject> object) { parts.push_back({object, object->LocalScale()}); }

// Switches the renderers and not the objects, so OnFrame goes on running and can count down the
// return. Each part needs a MeshRenderer of its own.
void PickUpScript::Show(bool on) {
    data.pickedUp = !on;
    for (const Part& part : parts) part.object->GetComponent<MeshRenderer>()->SetEnabled(on);
}

void PickUpScript::Enable() {
    Show(true);
    // The countdown has used this up, so it is refilled for the next collection.
    data.respawnTime = data.sourceRespawnTime;
    if (data.hasAnimation) data.animateIn = true;
}

void PickUpScript::Disable() { Show(false); }

void PickUpScript::Destroy() {
    PickUps::DeRegister(this);
    Object()->Destroy();
}

// Covers a token whose object is destroyed without a call to Destroy, so that the registry does
// not keep it.
void PickUpScript::OnDestroy() { PickUps::DeRegister(this); }

void PickUpScript::OnFrame() {
    if (!pickUp) return;
    if (data.pickedUp) {
        if (!data.respawn) return Destroy();
        RespawnDelay();
    }
    if (data.hasAnimation) Hover();
    if (data.animateIn) Grow();
}

void PickUpScript::RespawnDelay() {
    Time::CountDown(data.respawnTime);
    if (data.respawnTime == 0) Enable();
}

void PickUpScript::Hover() {
    for (const Part& part : parts) part.object->Rotate(kUp * (data.rotateSpeed * Time::Delta()));
    const float wave = std::sin((Time::Now() + timeOffset) * data.animationSpeed);
    // Measured from the fixed source position, so the bobbing cannot drift: at 0.35 the token
    // stays within 0.35 metres above or below it.
    pickUp->SetPosition(sourcePosition + kUp * (data.yAnimationOffset * wave));
}

void PickUpScript::Grow() {
    data.animateInTime += Time::Delta();
    const float factor = data.animateInCurve.Evaluate(Clamp01(data.animateInTime / data.animateInDuration));
    // Scales from the stored size and not the present one, which would shrink the part further
    // with each frame.
    for (const Part& part : parts) part.object->SetLocalScale(part.sourceScale * factor);
    if (!Time::RunOut(data.animateInDuration - data.animateInTime, Time::Delta())) return;
    data.animateIn = false;
    // Without this, the next return would start at the end of the curve and the token would not
    // grow.
    data.animateInTime = 0;
}

bool PickUpScript::MayBeCollectedBy(const VehicleScript& car) const {
    if (data.pickedUp || car.race->raceState != VehicleRaceData::RaceStates::Racing) return false;
    if (data.pickUpBy == PickUpBy::User) return Vehicles::IsUserController(car.controller->type);
    return data.pickUpBy == PickUpBy::All || car.controller->type == VehicleControllers::AI;
}

void PickUpScript::OnKartEnter(Ref<VehicleScript> car) {
    // Reward is asked only for a kart that may collect, and when it refuses, the token stays on
    // the road without sound or effect.
    if (!MayBeCollectedBy(*car) || !PickUps::Reward(car, data)) return;
    PlaySound(car->Object());
    const Ref<SceneObject> effect = Effects::Create("Effects/PickUps/" + data.effectTemplate, car->vehicle->Position());
    if (effect && data.parentToTarget) effect->SetParent(car->vehicle);
    Disable();
}

void PickUpDefaultScript::InitializeSpecific(Vec3 groundNormal) {
    Object()->SetLayer(PickUps::layer);
    if (const auto renderer = GetComponent<Renderer>())
        renderer->OnWillDraw.Add(this, &PickUpDefaultScript::FaceCamera);
    if (Object()->ChildCount() < 2) return;
    const Ref<SceneObject> shadow = Object()->Child(1);
    // Lays the shadow along the slope, then lifts it a little so that it does not lie in the
    // road's surface.
    shadow->SetRotation(FromToRotation(kUp, groundNormal));
    shadow->Translate(kUp * kShadowLift);
    AddPart(shadow);
}

void PickUpDefaultScript::PlaySound(Ref<SceneObject> car) const {
    Audio::PlaySFX3D("PickUps/" + data.SFX, car, 1, 1, 10, 30);
}

void PickUpDefaultScript::FaceCamera(Camera& camera) { Object()->LookAt(camera.Object()->Position()); }

void PickUpSimpleScript::InitializeSpecific(Vec3) {
    data.hasAnimation = true;
    // The base centres the sphere on the root; this moves it to where the offset has put the
    // visible token.
    sphereCollider->SetCenter(pickUp->LocalPosition());
    // The second child is removed and not added as a part, so Show and Grow have nothing to do
    // with it.
    if (Object()->ChildCount() > 1) Object()->Child(1)->Destroy();
}

void PickUpSimpleScript::PlaySound(Ref<SceneObject> car) const {
    Audio::PlaySFX3D("Interface/" + data.SFX, car, 1, 1, 7, 17.5f);
}

}  // namespace palisk
