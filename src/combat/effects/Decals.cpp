/*
 * Lays a pooled mark on the surface behind a hit and runs its life. Create finds the surface with
 * a ray, poses the mark, hangs it under the object that was struck and hands it to a DecalScript.
 * From then on OnFrame grows it, fades it and counts down its life, and at zero Destroy puts the
 * material and radius back before the object returns to its pool, because the next Initialize
 * reads both as source values.
 */
#include "combat/effects/Decals.h"

#include "combat/RecordTable.h"
#include "combat/effects/Effects.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "framework/database/GameData.h"
#include "framework/game/Game.h"
#include "framework/resources/Pools.h"

namespace palisk {

REGISTER_CLASS(DecalScript, Component);

namespace {
// Roads too: a kart track has no other ground under its road, and the puddles that items spill must lie on it.
constexpr int kSurfaceMask = Effects::layerMask | Layers::Bit(16);
constexpr float kProbeStart = 0.5f;  // metres before the hit
constexpr float kProbeLength = 3;    // metres
constexpr float kLift = 0.05f;       // metres off the surface
constexpr float kLeastCutoff = 0.1f;
}  // namespace

Ref<SceneObject> Decals::Create(std::string_view decal, const HitData& hitData) {
    return Create(GameData::Get<DecalData>(decal), hitData);
}

Ref<SceneObject> Decals::Create(const DecalData& decalData, const HitData& hitData) {
    if (!IsNamed(decalData.prefab)) return {};
    // Starting off the surface lets the ray meet it from outside even when the hit position lies
    // slightly inside.
    const Ray probe(hitData.position + hitData.normal * kProbeStart, -hitData.normal);
    const RayHit surface = Physics::Raycast(probe, kProbeLength, kSurfaceMask);
    if (!surface) return {};
    const auto mark = Pools::GetObjectFromPool("Effects/Decals/", decalData.prefab + "_Prefab", true);
    if (!mark) return {};

    // The roll is the right-hand factor, so it spins the mark about its own z axis and repeated
    // marks look different.
    const auto roll = float(Random::Range(-180, 181));
    mark->SetPose(surface.point + surface.normal * kLift, LookRotation(-surface.normal) * Euler(0, 0, roll));
    mark->SetLocalScale(kOne);  // an unevenly scaled surface leaves its mark on the pooled object
    mark->SetParent(surface.object);
    mark->AddComponent<DecalScript>()->Initialize(decalData);
    return mark;
}

void DecalScript::Initialize(DecalData data) {
    decalData = std::move(data);
    decalData.Initialize();

    const bool flat = Game::platform.isMobile;
    decalType = flat ? DecalTypes::Plane : DecalTypes::Decal;
    decal = Object()->Child(flat ? 0 : 1);
    Object()->Child(flat ? 1 : 0)->SetActive(false);
    if (flat) {
        meshRenderer = decal->GetComponent<MeshRenderer>();
        sourceMaterial = meshRenderer->SharedMaterial();
        // Fade writes the cutoff into this material. Without a copy, each mark that shares it
        // would fade too.
        meshRenderer->SetSharedMaterial(sourceMaterial->Copy());
    }
    decal->SetLocalScale(Vec3(decalData.animateIn ? 0 : decalData.scale));

    sphereCollider = GetComponent<SphereCollider>();
    // Nothing that a mark without a collider needs may follow this return.
    if (!sphereCollider) return;
    sourceRadius = sphereCollider->Radius();
    sphereCollider->SetRadius(sourceRadius * decalData.scale);
}

void DecalScript::OnFrame() {
    const float deltaTime = Time::Delta();
    DecalData& data = decalData;
    if (data.animateIn) {
        Time::CountUp(data.animatetime, data.animationInDuration, deltaTime);
        // With a duration of 0.2 s, 0.05 s of growth gives 0.25, so a scale of 2 without curve
        // keys shows as 0.5. A duration of 0 means full size at once and avoids the division.
        const float progress = data.animationInDuration > 0 ? data.animatetime / data.animationInDuration : 1;
        const Vec3 scale(data.scale * (data.curve.keys.empty() ? progress : data.curve.Evaluate(progress)));
        if (scale != decal->LocalScale()) decal->SetLocalScale(scale);  // a projected decal is cut anew when it changes
    }
    if (data.fadeOut && data.fadeDuration > 0) Fade(deltaTime);
    Time::CountDown(data.lifeTime, deltaTime);
    if (data.lifeTime == 0) Destroy();
}

// Called only while fade time is left, so the divisor is above zero. With 0.5 s left of 2 s the
// cutoff is 1 - 0.25 = 0.75.
void DecalScript::Fade(float deltaTime) {
    Time::CountDown(decalData.fadeDelay, deltaTime);
    if (decalData.fadeDelay > 0) return;
    const float faded = 1 - decalData.fadeDuration / decalData.sourceFadeDuration;
    Time::CountDown(decalData.fadeDuration, deltaTime);
    if (meshRenderer) meshRenderer->SharedMaterial()->SetFloat("_Cutoff", std::max(kLeastCutoff, faded));
}

void DecalScript::Destroy() {
    if (meshRenderer) meshRenderer->SetSharedMaterial(sourceMaterial);
    if (sphereCollider) sphereCollider->SetRadius(sourceRadius);
    Pools::ReturnObjectToPool(decalData.prefab + "_Prefab", Object());
}

}  // namespace palisk
