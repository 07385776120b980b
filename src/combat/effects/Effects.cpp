/*
 * Starts and stops the effects manager and spawns particle effects and gibs beneath its object.
 * Startup fills the layers, the record table and the debris materials, which CreateGibs reads
 * through Ensure. Because Create hangs its effects directly under the manager, Reset can end them
 * by walking its children.
 */
#include "combat/effects/Effects.h"

#include <ranges>

#include "combat/RecordTable.h"
#include "combat/effects/Debris.h"
#include "combat/effects/Fragments.h"
#include "combat/effects/ParticleHelpers.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "framework/database/GameDataBase.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/game/Game.h"
#include "framework/resources/Loader.h"
#include "framework/resources/Pools.h"

namespace palisk {

REGISTER_CLASS(EffectsData, GameDataObject, impacts, explosions, blasts, decals);
REGISTER_MANAGER(Effects);
REGISTER_DATA_LIST(ExplosionData, explosionData);
REGISTER_DATA_LIST(ImpactData, impactData);
REGISTER_DATA_LIST(DecalData, decalData);

namespace {
constexpr Vec3 kWind{-5, 0, 0};
constexpr float kGibSpeedPerMass = 85;
}  // namespace

void Effects::OnManagerCreate() {
    layer = Layers::Named("Effects");
    debrisLayer = Layers::Named("Debris");
    data = LoadRecordTable("EffectsData", &EffectsData::impacts, &EffectsData::explosions, &EffectsData::blasts,
                           &EffectsData::decals);
    const std::string_view platform = Game::platform.isMobile ? "Mobile" : "";
    debrisMaterial = Loader::LoadMaterial(fmt::format("Misc/Debris{}_Material", platform));
    debrisGlowMaterial = Loader::LoadMaterial(fmt::format("Misc/DebrisGlow{}_Material", platform));
    if (wind) ParticleSystem::wind = kWind;
}

// The wind belongs to the particle system as a whole and would otherwise outlast this manager.
void Effects::OnManagerDestroy() { ParticleSystem::wind = kZero; }

void Effects::Reset() {
    // Parent would start the manager just to clear it, so this test comes first.
    if (!Initialized()) return;
    for (const Ref<SceneObject>& effect : Parent()->Children()) Pools::ReturnObjectToPool(effect->name, effect);
}

Ref<SceneObject> Effects::Create(std::string_view path, Vec3 position, bool autoDestroy) {
    const Ref<SceneObject> parent = Parent();
    // "Misc/Spark" has two parts and is pooled with folder "Misc/" and name "Spark";
    // "Misc/Fire/Spark" has three and is cloned. A bare name gives nothing.
    const std::vector<std::string> parts = Split(path, '/');
    if (parts.size() < 2) return {};
    const Ref<SceneObject> effect =
        parts.size() == 2 ? Pools::GetObjectFromPool(parts[0] + "/", parts[1], true) : Loader::LoadTemplate(path);
    if (!effect) return {};

    ObjectExtensions::PlayInChildren(effect);
    if (autoDestroy) effect->AddComponent<DestroyOnParticlesDone>();
    effect->SetPosition(position);
    effect->SetParent(parent);
    return effect;
}

// Each child with a renderer moves under the manager, gets a body and collider if it lacks them,
// and is pushed away from the centre. Children without a renderer stay behind and go with the
// emptied template at the end.
void Effects::CreateGibs(Ref<SceneObject> referenceObject, std::string_view prefab, std::string_view prefabPath,
                         Vec3 offset, bool rotate, bool flatten) {
    const auto pieces = Debris::LayOver(referenceObject, prefab, prefabPath, rotate ? Vec3(0, 0, -90) : kZero);
    if (!pieces) return;

    Vec3 center = referenceObject->Position() + offset;
    // This list is a copy, so moving pieces to another parent does not upset the walk.
    const auto children = pieces->Children();
    for (const Ref<SceneObject>& piece : std::views::reverse(children)) {
        const auto renderer = piece->GetComponent<MeshRenderer>();
        if (!renderer) continue;
        piece->SetParent(Parent());
        Debris::Paint(piece, Ensure().debrisMaterial);
        piece->AddComponent<DebrisGibScript>()->Initialize();

        const Bounds bounds = renderer->WorldBounds();
        if (!piece->GetComponent<Collider>()) piece->AddComponent<BoxCollider>();
        const auto body = piece->GetOrAddComponent<RigidBody>();
        body->continuous = true;
        body->SetMass(ObjectExtensions::CalculateMass(piece));

        if (flatten) center.y = bounds.center.y;
        center += offset;
        // VelocityChange leaves mass out of account, so the product is itself a speed: a piece of
        // mass 0.1 leaves at 8.5 m/s, and heavier ones leave faster.
        body->AddForce(Normalized(bounds.center - center) * body->Mass() * kGibSpeedPerMass, ForceMode::VelocityChange);
    }
    pieces->Destroy();
}

}  // namespace palisk
