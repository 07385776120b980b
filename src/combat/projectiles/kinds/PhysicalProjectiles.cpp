/*
 * Leaves the movement to rigid bodies, so these steps watch for an end instead of calling Advance.
 * A trigger callback goes through Touch, which only stores the hit and sets
 * `taggedForDestruction`; the next Step does the damage and returns the object, outside the
 * physics callback. Each kind adds its body and colliders at launch, and the body has to exist
 * before its velocity or constraints are set.
 */
#include "combat/projectiles/kinds/PhysicalProjectiles.h"

#include "combat/projectiles/Projectiles.h"
#include "framework/resources/Loader.h"

namespace palisk {

REGISTER_CLASS(GrenadeScript, ProjectileScript);
REGISTER_CLASS(MortarScript, ProjectileScript);
REGISTER_CLASS(MineScript, ProjectileScript);
REGISTER_CLASS(CaltropScript, MineScript);
REGISTER_CLASS(BarrelScript, ProjectileScript);

namespace {
constexpr float kLightMass = 20;    // kilograms: grenade, mine and caltrop
constexpr float kBarrelMass = 120;  // kilograms
constexpr float kGrenadeRadius = 0.35f;
constexpr float kGrenadeReach = 0.8f;     // metres
constexpr float kGrenadeSpeed = 80;       // metres per second, whatever the record says
constexpr float kGrenadeElevation = 12;   // degrees
constexpr float kMortarLookAhead = 0.3f;  // metres
constexpr float kMineSensorHeight = 5;    // metres
constexpr float kBumpRange = 30;          // metres
}  // namespace

bool PhysicalProjectileScript::GoesOffOn(Ref<SceneObject> other) const {
    // Looks for IDamageable on the object itself, not on its parents.
    return other != data.sender && other->GetComponent<IDamageable>();
}

void PhysicalProjectileScript::OnTriggerEnter(Ref<Collider> other) {
    // Other triggers are ignored, so the sensor sphere of one projectile does not set off another.
    // A trigger reports no contact point, so the nearest point of the collider stands in for it.
    if (other && !other->IsTrigger()) Touch(other->Object(), other->ClosestPoint(Object()->Position()));
}

void PhysicalProjectileScript::Touch(Ref<SceneObject> other, Vec3 point) {
    // Recorded even for an object that does not set it off.
    hitObject = other;
    if (!other || !GoesOffOn(other)) return;
    hitData.sceneObject = other;
    hitData.position = point;
    // If several objects touch it before the next Step, the last that qualifies is the one in
    // `hitData`.
    taggedForDestruction = true;
}

void PhysicalProjectileScript::DestroyProjectile(bool disperseEffect) {
    // The sound was made for this object, so it goes before the object returns to its pool.
    bump.Destroy();
    ProjectileScript::DestroyProjectile(disperseEffect);
}

void PhysicalProjectileScript::AddBody(float mass) {
    rigidBody = Object()->AddComponent<RigidBody>();
    rigidBody->SetMass(mass);
    // At 80 metres per second a grenade covers 1.6 metres in a physics step of 0.02 seconds, more
    // than twice its own width, and could otherwise pass through a thin wall.
    rigidBody->continuous = true;
}

Ref<Collider> PhysicalProjectileScript::AddHull(std::string_view physicsMaterial) {
    const auto hull = Object()->AddComponent<MeshCollider>();
    // A mesh collider on a body that physics moves has to be convex.
    hull->SetConvex(true);
    hull->material = Loader::LoadPhysicMaterial(physicsMaterial);
    return hull;
}

void PhysicalProjectileScript::AddTrigger(float radius) {
    const auto sphereTrigger = Object()->AddComponent<SphereCollider>();
    sphereTrigger->SetTrigger(true);
    sphereTrigger->SetCenter(kZero);
    sphereTrigger->SetRadius(radius);
}

void PhysicalProjectileScript::PrepareBump() { bump = Audio::GetSFX3D("Effects/Bump", Object(), 1, 0, 0, kBumpRange); }

void PhysicalProjectileScript::PlayBump() const {
    if (bump) bump.audioSource->Play();
}

void GrenadeScript::InitializeSpecific() {
    Object()->Rotate(kLeft * kGrenadeElevation);
    const auto sphereCollider = Object()->AddComponent<SphereCollider>();
    sphereCollider->SetRadius(kGrenadeRadius);
    sphereCollider->material = Loader::LoadPhysicMaterial("GrenadePhysics_Material");
    AddTrigger(kGrenadeReach);
    AddBody(kLightMass);
    rigidBody->SetCenterOfMass(kZero);
    rigidBody->SetConstraints(Freeze::Rotation);
    // Uses the nose after the tilt above: from a level aim, 12 degrees turn 80 metres per second
    // into about 78 forward and 17 up.
    rigidBody->SetVelocity(Object()->Forward() * kGrenadeSpeed);
    PrepareBump();
    previousPosition = Object()->Position();
}

void GrenadeScript::Step() {
    if (taggedForDestruction) return ProcessHit(hitData);
    const Vec3 position = Object()->Position();
    const Ref<SceneObject> grenade = Object()->Child(0);
    // The body's rotation is frozen, so only the child is turned to face the way travelled since
    // the last step.
    grenade->LookAt(grenade->Position() + Normalized(position - std::exchange(previousPosition, position)));
    FinishStep();
}

void GrenadeScript::OnContactBegin(const Contact& contact) {
    PlayBump();
    PhysicalProjectileScript::OnContactBegin(contact);
}

bool GrenadeScript::GoesOffOn(Ref<SceneObject> other) const {
    // Searches the parents too, so touching one part of a damageable object is enough, and passes
    // over what the shooter has excluded.
    return other != data.sender && !std::ranges::count(exclude, other) && other->GetComponentInParent<IDamageable>();
}

void MortarScript::InitializeSpecific() {
    // Adds a collider only if the template has none.
    if (!GetComponent<Collider>()) Object()->AddComponent<BoxCollider>();
    rigidBody = Object()->GetOrAddComponent<RigidBody>();
    rigidBody->SetConstraints(Freeze::Rotation);
    rigidBody->SetVelocity(Projectiles::CalculateBallisticVelocity(data.endPosition, Object()));
    // A step back from the end point, so that its first heading is towards it.
    previousPosition = Object()->Position() - Normalized(data.endPosition - Object()->Position()) * 0.01f;
}

void MortarScript::OnPhysicsStep() {
    const Vec3 position = Object()->Position();
    // The heading comes from the actual movement, and Step casts along the nose that is set from
    // it.
    data.direction = Normalized(position - std::exchange(previousPosition, position));
    Object()->SetRotation(LookRotation(data.direction));
}

void MortarScript::Step() {
    if (taggedForDestruction) return ProcessHit(hitData);
    data.speed = Length(rigidBody->Velocity()) * deltaTime;  // for this kind, metres per frame
    // Calls Probe directly, because ProbeAhead would multiply the speed by `deltaTime` a second
    // time. At 20 metres per second and 0.02 seconds the ray is 0.4 + 0.3 = 0.7 metres long.
    if (!Probe(Object()->Position(), Object()->Forward(), data.speed + kMortarLookAhead)) return FinishStep();
    Object()->SetPosition(rayCastHit.point);
    ProcessHit(rayCastHit);
}

// Takes the place of the base Initialize, without attaching a trail or registering with the
// manager.
void MineScript::Lay(ProjectileData projectileData, float triggerRadius) {
    data = std::move(projectileData);
    data.position = data.startPosition;
    Object()->SetPose(data.startPosition, LookRotation(data.direction) * Euler(90, 0, 0));
    Object()->SetLayer(Projectiles::layer);
    AddBody(kLightMass);
    const Ref<Collider> hull = AddHull("CaltropPhysics_Material");
    AddTrigger(triggerRadius);
    // Only the hull needs this; GoesOffOn already rules out the sender for the trigger.
    if (data.sender) Physics::IgnoreCollision(hull, data.sender->GetComponent<Collider>());
    InitializeSpecific();
}

void MineScript::Step() {
    if (taggedForDestruction) return ProcessHit(hitData);
    // The upward ray does not ask GoesOffOn: anything on `layerMask` but the sender sets it off,
    // damageable or not.
    if (Probe(Object()->Position(), kUp, kMineSensorHeight)) return ProcessHit(rayCastHit);
    FinishStep();
}

void CaltropScript::Initialize(ProjectileData projectileData) {
    Lay(std::move(projectileData), 0.7f);
    // Has to follow Lay, which adds the body. An impulse of 100 alone gives 20 kilograms an upward
    // speed of 5 metres per second.
    rigidBody->AddForce(kUp * float(100 + Random::Range(0, 51)), ForceMode::Impulse);
    const int side = Random::Range(-3, 3);
    rigidBody->AddLocalForce(kForward * float(side * Random::Range(0, 51)), ForceMode::Impulse);
}

void BarrelScript::InitializeSpecific() {
    AddBody(kBarrelMass);
    AddHull("BarrelPhysics_Material");
    rigidBody->SetCenterOfMass(kZero);
    // In world axes; the record's direction and speed play no part.
    rigidBody->SetVelocity({Random::Range(-15, 15), 13, 0});
    rigidBody->SetAngularVelocity(Random::InUnitSphere() * 20.0f);
    PrepareBump();
}

void BarrelScript::Step() {
    // Once tagged it ends without ageing further, and without the impact, decal and
    // OnProjectileHit that ProcessHit would add.
    if (!taggedForDestruction) return FinishStep();
    Explode(hitData);
    Damage(hitData);
    DestroyProjectile();
}

void BarrelScript::OnContactBegin(const Contact& contact) {
    // Touching the sender is silent, but the contact is still passed on.
    if (contact.object != data.sender) PlayBump();
    PhysicalProjectileScript::OnContactBegin(contact);
}

}  // namespace palisk
