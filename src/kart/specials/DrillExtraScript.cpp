/*
 * Turns a car's drills and scrolls its tracks in step with the share of its top speed that it is
 * doing, and makes damage of that same share when the drill head hits something. DrillExtraScript
 * finds the parts once and moves the tracks and small drills every frame. It also puts a
 * DrillHeadCollisionScript on the head, which turns it in the physics step and listens for
 * contacts. Neither moves anything before Initialize has given it a kart.
 */
#include "kart/specials/DrillExtraScript.h"

#include "combat/damage/Damage.h"
#include "engine/render/Renderer.h"
#include "framework/utils/ObjectSearch.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(DrillExtraScript, Component, speed);
REGISTER_CLASS(DrillHeadCollisionScript, Component, speed);

namespace {
constexpr float kTrackScroll = 30;  // textures per second, at top speed
constexpr float kTopSpeedDamage = 200;
constexpr float kBumpReach = 30;  // metres
}  // namespace

void DrillExtraScript::Initialize(Ref<VehicleScript> kart) {
    tracksMaterial = Utils::RequireChild(Object(), "DrillTracks")->GetComponent<Renderer>()->SharedMaterial();
    Utils::RequireChild(Object(), "DrillHead")->AddComponent<DrillHeadCollisionScript>()->Initialize(kart);
    for (const char* drill : {"L01", "L02", "R01", "R02"}) {
        drills.push_back(Utils::RequireChild(Object(), fmt::format("DrillSmalldrill{}", drill)));
    }
    // Set last, because OnFrame takes it as the sign that the material and all four drills are
    // there; a missing part throws before this.
    carScript = kart;
}

void DrillExtraScript::OnFrame() {
    if (!carScript) return;
    const float travel = carScript->settings->currentSpeedPerc * Time::Delta();
    for (const Ref<SceneObject>& drill : drills) drill->Rotate(kForward * (travel * speed * 120));
    // fract keeps the offset from 0 up to 1 in either direction: 0.1 - 0.5 = -0.4 becomes 0.6.
    tracksMaterial->SetTextureOffset("_MainTex",
                                     glm::fract(tracksMaterial->GetTextureOffset() - Vec2(travel * kTrackScroll, 0)));
}

void DrillHeadCollisionScript::Initialize(Ref<VehicleScript> kart) {
    vehicleScript = kart;
    localPosition = Object()->LocalPosition();
    localRotation = Object()->LocalRotation();
    const auto rigidBody = Object()->AddComponent<RigidBody>();
    rigidBody->useGravity = false;
    rigidBody->SetConstraints(Freeze::All);
    meshCollider = Object()->AddComponent<MeshCollider>();
    meshCollider->SetConvex(true);
    IgnoreOwnKart();
    bump = WeaponSound(Audio::GetSFX3D("Effects/Bump", Object(), 1, 0, 0, kBumpReach));
}

void DrillHeadCollisionScript::IgnoreOwnKart() const {
    // OnEnable can come before Initialize, when there is no pair to ignore yet.
    if (vehicleScript) Physics::IgnoreCollision(meshCollider, vehicleScript->data->collider);
}

void DrillHeadCollisionScript::OnPhysicsStep() {
    if (!vehicleScript) return;
    rotation = Repeat(rotation + Time::Delta() * vehicleScript->settings->currentSpeedPerc * speed * 60, 360);
    // Built from the rest pose each step, so neither rounding nor a push can add up.
    Object()->SetLocalPose(localPosition, localRotation * Euler(0, 0, rotation));
}

void DrillHeadCollisionScript::OnContactBegin(const Contact& contact) {
    bump.Play();
    if (!contact.object->GetComponent<IDamageable>()) return;
    // The speed share is negative in reverse; a drill backed into a car must not mend it.
    const float damage = std::max(vehicleScript->settings->currentSpeedPerc, 0.0f) * kTopSpeedDamage;
    // Half of top speed deals 100; standing still or reversing deals 0.
    Damage::Object(vehicleScript->Object(), contact.object, damage, DamageKind::Unknown);
}

}  // namespace palisk
