// The scene that the combat tests and the combat benchmark share.
#pragma once

#include "camera_audio/audio/Audio.h"
#include "combat/dynamics/Dynamics.h"
#include "combat/effects/Effects.h"
#include "combat/projectiles/Projectiles.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Scenes.h"
#include "framework/resources/PoolData.h"
#include "framework/resources/Pools.h"
#include "framework/textdata/SharedData.h"

namespace palisk::test {

/// Notes every damage record that it is handed.
struct Dummy : Component, IDamageable, IHitBody {
    // Holds copies, in the order in which the hits came, so a test can still read them after the
    // shot is gone.
    std::vector<DamageData> hits;

    // The box is centred on the position: with the default size, a dummy at height 1 spans 0.5 to
    // 1.5. Tests rely on this when they aim past or over one.
    static Ref<Dummy> Place(Vec3 position, Vec3 size = kOne, int layer = 12) {
        const Ref<SceneObject> object = SceneObject::Create("Dummy");
        object->SetPosition(position);
        object->SetLayer(layer);
        object->AddComponent<BoxCollider>()->SetSize(size);
        return object->AddComponent<Dummy>();
    }

    // The copy is stored before the result is written, so an entry in hits shows the record as it
    // was delivered. Kill goes back through the reference, for the caller to pass on as the
    // outcome.
    bool Damage(DamageData& damageData) override {
        hits.push_back(damageData);
        damageData.result = DamageResult::Kill;
        return true;
    }
    bool Die(DamageData&) override { return true; }
    MaterialTypes SurfaceMaterial() const override { return MaterialTypes::Flesh; }
    bool IsCharacter() const override { return true; }
};

// The folders are mounted before the scene is loaded by its name. The title picks the middle one,
// such as "kart" for records that the default does not serve.
inline void OpenFiringRange(std::string_view title = "sniper") {
    const auto cooked = Resources::CookedFolder();
    Resources::Mount({cooked / "test", cooked / title, cooked / "common"});
    Scenes::LoadNow("FiringRange");
    Audio::Initialize();

    // Returns an entry, not a dictionary, so that calls can nest: each inner set() is a value of
    // the outer one.
    const auto set = [](std::initializer_list<std::pair<const char*, DicEntry>> entries) {
        Dictionary made;
        for (const auto& [key, entry] : entries) made.Set(key, entry);
        return DicEntry(made);
    };
    SharedData::shared.Set(
        "Projectiles",
        set({{"CargoRocket", set({{"burstPower", 900}, {"burstDecay", 0.95f}, {"burstLife", 1.0f}})},
             {"EnergyBall", set({{"pulseScale", 0.12f}, {"pulseScaleDrag", 0.85f}, {"blastMultiplier", 0.6f}})}}));
}

// The aim comes from a ray along the same line as the shot. When the ray meets nothing, the aim
// stays as default-constructed and the shot is still created.
inline Ref<ProjectileScript> Fire(std::string_view record, Vec3 from, Vec3 direction = kForward,
                                  Ref<SceneObject> sender = {}) {
    HitData aim;
    if (const RayHit hit = Physics::Raycast(Ray(from, direction))) aim.Update(hit);
    return Projectiles::Create(record, from, direction, aim, nullptr, sender);
}

/// The names of the pooled objects that are out and the effects that are still there; empty when all is tidy.
inline std::string Leftovers() {
    // Each name is followed by a space, so the text can serve both as the test for emptiness and
    // as the failure message. Null entries of a pool add nothing.
    std::string names;
    for (const auto& pool : Pools::Ensure().AllPoolData()) {
        for (const Ref<SceneObject>& lent : pool->inUseObjects) names += lent ? lent->name + " " : "";
    }
    for (const Ref<SceneObject>& effect : Effects::Parent()->Children()) names += effect->name + " ";
    return names;
}

}  // namespace palisk::test
