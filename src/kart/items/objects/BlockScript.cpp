/*
 * Runs the block dropped behind a kart, and the unseen helper that falls on it. Initialize tosses
 * the block and lets it pass through its owner for a moment; after that it waits until its time
 * runs out or a shielded kart enters its trigger, and both ways end in Break. Break replaces the
 * block with debris whose pieces Fling sends flying. The owner can be gone before the block is, so
 * the later steps check vehicleScript before they use it.
 */
#include "kart/items/objects/BlockScript.h"

#include <ranges>

#include "combat/effects/Effects.h"
#include "combat/effects/Fragments.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "framework/resources/Loader.h"
#include "kart/items/Items.h"
#include "vehicles/body/HoverVehicleScript.h"

namespace palisk {

REGISTER_CLASS(BlockScript, Component);
REGISTER_CLASS(BlockCollisionHelperScript, Component);

namespace {

constexpr float kDropDistance = 1.6f;  // metres behind the kart's origin
constexpr float kClearingTime = 0.5f;  // seconds for its owner to drive out of it
constexpr float kFreshUntil = 10;      // seconds left; until then its owner's shield does not break it
constexpr float kQuietSpeed = 10;      // metres per second
constexpr float kHelperLife = 12;      // seconds, should it fall past everything
constexpr float kMassPerMetre = 3;     // kilograms of a piece
constexpr Vec3 kBurst = Vec3(3 * 650, 3.5f * 650, 1.05f * 650);  // newtons a kilogram, for one step

Vec3 Behind(const VehicleScript& kart, float height) {
    return kart.Object()->Position() + kUp * height - kart.Object()->Forward() * kDropDistance;
}

}  // namespace

void BlockScript::Initialize(Ref<VehicleScript> owner) {
    vehicleScript = owner;
    rigidBody = GetComponent<RigidBody>();
    particleDust = Object()->Require("BlockDust_PS")->GetComponent<ParticleSystem>();
    Items::Toss(Object(), Behind(*owner, 1));
    // It starts inside the tail of a long car, which would take that for a crash.
    PassThroughOwner(true);
    CallAfter(kClearingTime, [this] { PassThroughOwner(false); });
}

// Runs once with true and again half a second later with false, by which time the owner may no
// longer exist. Each of the block's colliders is paired with the car's.
void BlockScript::PassThroughOwner(bool pass) {
    if (!vehicleScript) return;
    for (const Ref<Collider>& collider : Object()->GetComponents<Collider>()) {
        Physics::IgnoreCollision(collider, vehicleScript->GetComponent<Collider>(), pass);
    }
}

void BlockScript::OnFrame() {
    if (Time::CountDown(lifeTime)) Break();
}

// Slow touches below 10 metres per second, such as settling on the road, raise neither dust nor
// sound.
void BlockScript::OnContactBegin(const Contact& contact) {
    if (Length(contact.relativeVelocity) < kQuietSpeed) return;
    for (const ContactPoint& touch : contact.points) particleDust->EmitAt(touch.point);
    PlayOnOwner("Effects/BlockBounce", 0.5f);
}

void BlockScript::OnTriggerEnter(Ref<Collider> other) {
    const auto car = other ? other->Object()->GetComponentInParent<HoverVehicleScript>() : nullptr;
    if (!car || !car->HasActiveItem(ItemTypes::Shield)) return;
    // lifeTime counts down from 12, so for the first 2 seconds the owner's own shield leaves the
    // block standing. Without this, a shielded kart could break its block right after dropping it.
    if (car->Object() == (vehicleScript ? vehicleScript->Object() : nullptr) && lifeTime >= kFreshUntil) return;
    Break();
    car->RestoreVelocity();
}

// The sound comes from the owner's kart, not from the block, and is left out once the owner is
// gone.
void BlockScript::PlayOnOwner(std::string_view sound, float volume) const {
    if (vehicleScript) ItemScript::PlayNearby(sound, vehicleScript->Object(), volume);
}

void BlockScript::Break() {
    // A trigger and the end of lifeTime can both get here before the object is really gone; this
    // keeps the debris from being made twice.
    if (IsPendingDestruction()) return;
    PlayOnOwner("Effects/BlockCrumple", 1);
    if (const Ref<SceneObject> debris = Loader::LoadTemplate("Debris/BlockDebris_Prefab")) {
        debris->SetPose(Object()->Position(), Object()->Rotation());
        const auto pieces = debris->Children();
        // Fling moves each piece to another parent, so the loop walks its own copy of the list.
        // The emptied debris object can then be destroyed without taking the pieces along.
        for (const Ref<SceneObject>& piece : std::views::reverse(pieces)) Fling(piece);
        debris->Destroy();
    }
    Object()->Destroy();
}

void BlockScript::Fling(Ref<SceneObject> piece) const {
    piece->SetParent(Effects::Parent());
    piece->AddComponent<DebrisScript>()->Initialize();

    const Bounds bounds = piece->GetComponent<MeshRenderer>()->WorldBounds();
    Vec3 away = Normalized(bounds.center - Object()->Position());
    // A piece from the lower half would be driven into the road, so its upward share is made
    // positive.
    away.y = std::abs(away.y);
    RigidBody& body = *piece->GetComponent<RigidBody>();
    body.SetVelocity(rigidBody->Velocity());
    // Mass grows with size: extents of length 0.5 give 1.5 kilograms. As the push is multiplied by
    // the mass again, large and small pieces gain speed alike.
    body.SetMass(kMassPerMetre * Length(bounds.extents));
    const Vec3 push = away * kBurst * body.Mass();
    body.AddForce(push);
    body.AddTorque(push / 10.0f);
}

void BlockCollisionHelperScript::Initialize(Ref<VehicleScript> owner) {
    // That is 3.8 metres above the point where the block starts, at the same distance behind the
    // kart.
    Object()->SetPosition(Behind(*owner, 4.8f));
    Object()->SetParent(Items::Ensure().Object());
    Object()->DestroyAfter(kHelperLife);
}

}  // namespace palisk
