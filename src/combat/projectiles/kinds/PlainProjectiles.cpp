/*
 * Gives straight-flying projectiles their own start, impact and explosion where these differ from
 * ProjectileScript. The rockets and the shell are only registered here and add nothing to the
 * base. A bullet picks its impact effect from the record, the surface or a head hit, while the
 * fuel-air kind replaces the base explosion with a pooled cloud that gets its scripts here.
 */
#include "combat/projectiles/kinds/PlainProjectiles.h"

#include "combat/RecordTable.h"
#include "combat/effects/Effects.h"
#include "combat/effects/FuelAirExplosionScript.h"
#include "combat/effects/Impacts.h"
#include "combat/effects/ParticleHelpers.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/resources/Pools.h"

namespace palisk {

REGISTER_CLASS(BulletScript, ProjectileScript);
REGISTER_CLASS(RocketScript, ProjectileScript);
REGISTER_CLASS(RoofTurretRocketScript, ProjectileScript);
REGISTER_CLASS(ShellScript, ProjectileScript);
REGISTER_CLASS(FuelAirRPGScript, ProjectileScript);

namespace {

bool IsHead(Ref<SceneObject> object) {
    if (!object || !Contains(object->name, "Head")) return false;
    const auto body = object->GetComponentInParent<IHitBody>();
    return body && body->IsCharacter();
}

}  // namespace

void BulletScript::Initialize(ProjectileData projectileData) {
    ProjectileScript::Initialize(std::move(projectileData));
    Object()->Translate(kForward * Object()->LocalScale().z);
}

void BulletScript::Impact(const HitData& hit) {
    // A hit without an object passes this test and still leaves an impact.
    if (!IsNamed(data.impact) || (hit.sceneObject && std::ranges::count(exclude, hit.sceneObject))) return;
    std::string name = data.impact;
    // A material whose text is "Metal" gives "MetalBulletImpact". A head hit replaces either name,
    // but a record without an impact has already returned, so it leaves none on heads either.
    if (name == "Dynamic") name = ToString(hit.materialType) + "BulletImpact";
    Impacts::Create(IsHead(hit.sceneObject) ? "HeadBulletImpact" : name, hit);
}

void FuelAirRPGScript::Explode(const HitData&) {
    if (!IsNamed(data.explosion)) return;
    const std::string prefab = Effects::GetData<ExplosionData>(data.explosion).prefab;
    if (!IsNamed(prefab)) return;
    const auto cloud = Pools::GetObjectFromPool("Effects/Explosions/", prefab + "_Prefab", true);
    if (!cloud) return;
    ObjectExtensions::SetLayerRecursively(cloud, Effects::layer);
    cloud->SetPose(Object()->Position(), LookRotation(kUp));
    cloud->AddComponent<FuelAirExplosionScript>()->Initialize(data.sender);
    cloud->AddComponent<DestroyOnParticlesDone>();
    cloud->SetParent(Effects::Parent());
}

}  // namespace palisk
