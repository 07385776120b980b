/*
 * Takes an impact effect from its pool, sets it up at the hit, plays it with its sound and hangs
 * it on the target or the effects manager. The overload that takes a name only looks up the record
 * and passes it on. With `autoDelete`, a DestroyOnParticlesDone on the effect sees to its return.
 */
#include "combat/effects/Impacts.h"

#include "camera_audio/audio/Audio.h"
#include "combat/RecordTable.h"
#include "combat/effects/Effects.h"
#include "combat/effects/ParticleHelpers.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/resources/Pools.h"

namespace palisk::Impacts {

namespace {

constexpr float kLift = 0.1f;  // metres off the surface

std::string PickVariant(const std::string& sound) {
    const std::vector<std::string> parts = Split(sound, '_');
    const std::optional<int> variants = parts.size() > 1 ? ParseInt(parts[1]) : std::nullopt;
    // "Rock_3" gives Rock1, Rock2 or Rock3. "Rock", "Rock_x" and "Rock_0" come back unchanged,
    // since an empty optional compares as less than 0.
    return variants > 0 ? parts[0] + std::to_string(Random::Range(0, *variants) + 1) : sound;
}

}  // namespace

Ref<SceneObject> Create(std::string_view impact, const HitData& hitData, bool autoDelete) {
    return Create(Effects::GetData<ImpactData>(impact), hitData, autoDelete);
}

Ref<SceneObject> Create(const ImpactData& impactData, const HitData& hitData, bool autoDelete) {
    // A record without a template ends here, so its sound isn't played either.
    if (!IsNamed(impactData.prefab)) return {};
    const Ref<SceneObject> effects = Effects::Parent();
    const auto impact = Pools::GetObjectFromPool("Effects/Impacts/", TemplateName(impactData.prefab), true);
    if (!impact) return {};

    ObjectExtensions::SetLayerRecursively(impact, Effects::layer);
    impact->SetPosition(hitData.position + hitData.normal * kLift);
    if (impactData.lookAt) impact->SetRotation(LookRotation(hitData.normal));
    impact->SetLocalScale(Vec3(impactData.scaleMultiplier));
    ObjectExtensions::PlayInChildren(impact);
    // Added after the systems have been started, because it clears away an effect in which no
    // system is alive.
    if (autoDelete) impact->AddComponent<DestroyOnParticlesDone>();
    if (IsNamed(impactData.sound)) Audio::PlaySFX3D(PickVariant(impactData.sound), impact, 1, 0, 50, 125);
    impact->SetParent(impactData.parentToTarget && hitData.sceneObject ? hitData.sceneObject : effects);
    return impact;
}

std::string Evaluate(std::string_view impact, MaterialTypes materialType) {
    return impact == "Dynamic" ? ToString(materialType) : std::string(impact);
}

}  // namespace palisk::Impacts
