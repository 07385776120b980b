/*
 * Sets off explosions in three ways that share the pooled start in Ignite. Create follows a record
 * of the effects table, while Explode measures the object and derives sound, shake, damage and
 * blast from that one extent. Car swaps in a wreck template, launches its hull and loose parts
 * with the car's velocity, then destroys what is left of the template. Neither Explode nor Car
 * removes the object it is given, so that remains the caller's task.
 */
#include "combat/effects/Explosions.h"

#include <ranges>

#include "camera_audio/audio/Audio.h"
#include "camera_audio/cameras/Cameras.h"
#include "combat/RecordTable.h"
#include "combat/damage/Blast.h"
#include "combat/damage/Damage.h"
#include "combat/effects/Debris.h"
#include "combat/effects/Effects.h"
#include "combat/effects/Fragments.h"
#include "combat/effects/ParticleHelpers.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/extensions/Vector3Extensions.h"
#include "framework/resources/Loader.h"
#include "framework/resources/Pools.h"
#include "framework/utils/ObjectSearch.h"

namespace palisk::Explosions {

namespace {

constexpr std::string_view kFolder = "Effects/Explosions/";
constexpr float kFullVolumeRange = 35;  // metres, of a named explosion

struct SizeClass {
    std::string_view sound;
    float range;          // metres, of sound and shake
    float shakeDuration;  // seconds
    float shakePower;
};
// Indexed by the Size enum, so the rows must keep the order Small, Medium, Large.
constexpr SizeClass kSizeClasses[] = {
    {"Effects/ExplosionSmall", 150, 0.5f, 0.3f},
    {"Effects/ExplosionMedium", 250, 0.7f, 0.6f},
    {"Effects/ExplosionLarge", 350, 1, 1},
};

constexpr float kHullLife = 3.1f;            // seconds
// The hull weighs half as much as the car, so this comes to 1440 newtons per kilogram of its own
// mass.
constexpr float kHullLift = 720;             // newtons per kilogram of the car, for one step
constexpr float kPartPush = 650;             // newtons per kilogram of the part, for one step
constexpr Vec3 kPartSpread{3, 3.5f, 1.05f};  // scales that push along the world's axes

/// Takes an explosion from its pool and starts it afresh. Scale and speed are worked out from the template's, as a
/// pooled object still has those of its last use.
Ref<SceneObject> Ignite(std::string_view folder, std::string_view name, int seed, float speedMultiplier) {
    const Ref<SceneObject> effect = Pools::GetObjectFromPool(folder, name, true);
    if (!effect) return {};
    effect->SetParent(Effects::Parent());

    // The template is only read here, for its scale and particle speeds.
    const Ref<SceneObject> source = Resources::LoadTemplate(fmt::format("Prefabs/{}{}", folder, name));
    const auto originals =
        source ? source->GetComponentsInChildren<ParticleSystem>(Search::All) : std::vector<Ref<ParticleSystem>>();
    if (source) effect->SetLocalScale(source->LocalScale());
    const auto systems = effect->GetComponentsInChildren<ParticleSystem>(Search::All);
    for (std::size_t i = 0; i < systems.size(); ++i) {
        systems[i]->seed = seed;
        // Systems are paired with the template's by position in the list. A template speed of 0.5
        // and a multiplier of 2 give 1 on each use; multiplying the pooled value instead would
        // give 1, then 2, then 4. A system without a partner counts as speed 1.
        systems[i]->simulationSpeed = (i < originals.size() ? originals[i]->simulationSpeed : 1) * speedMultiplier;
        // The restart comes last so that the particles begin with the new seed and speed.
        systems[i]->Restart();
    }
    effect->AddComponent<DestroyOnParticlesDone>();
    return effect;
}

// Gives half the diagonal of the world bounds, from the object's own renderer or else its first
// child's. With neither it gives 0, which SizeOf classes as Small and HurtSurroundings raises to
// its minimums.
float ExtentOf(Ref<SceneObject> object) {
    Ref<Renderer> renderer = object->GetComponent<Renderer>();
    if (!renderer && object->ChildCount() > 0) renderer = object->Child(0)->GetComponent<Renderer>();
    return renderer ? Length(renderer->WorldBounds().extents) : 0;
}

// Distances and damage grow with the extent but have floors. An extent of 4 gives 4 m, 8 m and 20
// damage; an extent of 0 gives 1 m, 3 m and 10. The record is copied, so these changes hold for
// this explosion alone.
void HurtSurroundings(Ref<SceneObject> object, Ref<SceneObject> sender, float extent) {
    AreaDamageData area = Damage::GetData<AreaDamageData>("Default");
    area.sender = sender ? sender : object;
    area.position = object->Position();
    area.minDistance = std::max(1.0f, extent);
    area.maxDistance = std::max(3.0f, 2 * extent);
    area.damage = std::max(10.0f, 5 * extent);
    // The object does not hurt itself with its own explosion.
    area.exclude.push_back(object);
    area.Initialize();
    Damage::Area(area);
    Blast::Create(BlastData(area));
}

// Moves the piece out of the wreck, so that destroying the wreck in Car does not take it along,
// and starts it at the car's velocity so that it carries on with the car's motion.
Ref<RigidBody> Loosen(Ref<SceneObject> piece, const std::shared_ptr<Material>& material, const RigidBody& car) {
    piece->SetParent(Effects::Parent());
    Debris::Paint(piece, material);
    const auto body = piece->AddComponent<RigidBody>();
    body->SetVelocity(car.Velocity());
    return body;
}

void LaunchHull(Ref<SceneObject> hull, const RigidBody& car, const std::shared_ptr<PhysicsMaterial>& surface) {
    const auto debris = hull->AddComponent<DebrisScript>();
    debris->Initialize(false);
    // Set after Initialize, so this lifetime is the one that stands.
    debris->timer = kHullLife;
    const auto body = Loosen(hull, Effects::Ensure().debrisGlowMaterial, car);
    body->SetMass(car.Mass() / 2);
    const auto box = hull->AddComponent<BoxCollider>();
    box->material = surface;

    // A factor from about -0.7 to 0.7 times the car's mass. For 1000 kg, a draw of -35 gives -350
    // N, against a lift of 720000 N. The same value goes to x and z, so the sideways push runs
    // along one diagonal.
    const float bias = float(Random::Range(-70, 70)) * 0.01f * car.Mass();
    body->AddForce({bias, car.Mass() * kHullLift, bias});
    body->AddTorque({bias * kHullLift, bias, bias});

    if (const auto fire = Pools::GetObjectFromPool(kFolder, "CarExplosion_Prefab", true)) {
        TransformExtensions::ResetToParent(fire, hull);
        // The fire gets this hull's mesh before it starts playing. A hull without a mesh renderer
        // still burns, with the mesh the fire already has.
        if (const auto renderer = hull->GetComponent<MeshRenderer>())
            ObjectExtensions::SetMeshInChildren(fire, renderer->SharedMesh());
        ObjectExtensions::PlayInChildren(fire);
    }
    Cameras::AddShake(hull->Position(), 0.4f, kZero, Length(box->Size()) * 17.5f, 100);
    for (const char* sound : {"Effects/ExplosionSwoosh", "Effects/ExplosionMedium", "Effects/Crash2"}) {
        Audio::PlaySFX3D(sound, hull, 1, 0, 50, 100);
    }
}

// The part must have a MeshRenderer, which Car checks before calling.
void LaunchPart(Ref<SceneObject> part, const RigidBody& car, const std::shared_ptr<PhysicsMaterial>& surface) {
    const Bounds bounds = part->GetComponent<MeshRenderer>()->WorldBounds();
    part->AddComponent<DebrisScript>()->Initialize();
    const auto body = Loosen(part, Effects::Ensure().debrisMaterial, car);
    // Mass follows size: a part whose extents have length 0.5 weighs 1.5 kg.
    body->SetMass(Length(bounds.extents) * 3);
    const auto collider = part->AddComponent<MeshCollider>();
    collider->SetConvex(true);
    collider->material = surface;

    // AbsY sends parts that sit below the car's position upwards too, instead of into the ground.
    const Vec3 direction = Normalized(Vector3Extensions::AbsY(bounds.center - car.Object()->Position()));
    // Multiplied axis by axis: a part lying straight along x gets 650 * 3 = 1950 N per kilogram,
    // one along z only 682.5.
    const Vec3 force = direction * body->Mass() * kPartPush * kPartSpread;
    body->AddForce(force);
    body->AddTorque(force * 0.1f);
}

}  // namespace

// The limits differ in kind: exactly 7 is already Large, while exactly 3 is still Small.
Size SizeOf(float extent) { return extent >= 7 ? Size::Large : extent > 3 ? Size::Medium : Size::Small; }

Ref<SceneObject> Create(std::string_view explosion, Vec3 position, Vec3 direction) {
    // A copy, so the blast below can be given its position and moved away without touching the
    // table.
    ExplosionData record = Effects::GetData<ExplosionData>(explosion);
    if (!IsNamed(record.prefab)) return {};
    const Ref<SceneObject> effect = Ignite(kFolder, record.prefab, Random::Range(1, 10001), record.speedMultiplier);
    if (!effect) return {};
    effect->SetPosition(position);
    if (record.lookAt) effect->SetRotation(LookRotation(direction));
    // Replaces the template's scale that Ignite restored, so the record's scale is absolute.
    effect->SetLocalScale(Vec3(record.scale));

    if (record.audioType == ExplosionData::AudioTypes::Cue && record.cue) {
        Audio::PlayCue3D(record.cue, effect, 1, 0, kFullVolumeRange, record.range);
    } else if (record.clip) {
        Audio::PlaySFX3D(record.clip, effect, 1, 0, kFullVolumeRange, record.range);
    }
    if (record.hasShake) Cameras::AddShake(record.shakeData, position, kUp);
    if (record.hasBlast) {
        record.blastData.position = position;
        Blast::Create(std::move(record.blastData));
    }
    return effect;
}

Ref<SceneObject> Explode(Ref<SceneObject> object, std::string_view prefab, std::string_view prefabPath,
                         Ref<SceneObject> sender, bool shouldRotate) {
    if (!object) {
        Debug::LogError("[Explosions] Explode(). There is no object to explode. Prefab was: {}", prefab);
        return {};
    }
    const Ref<SceneObject> effect =
        Ignite(prefabPath.empty() ? kFolder : prefabPath, prefab, Random::Range(0, 1000), 1);
    if (!effect) return {};
    effect->SetPose(object->Position(), object->Rotation() * Euler(0, 0, shouldRotate ? -90 : 0));

    // Measured once, so that the size class and the damage rest on the same number.
    const float extent = ExtentOf(object);
    const SizeClass& size = kSizeClasses[int(SizeOf(extent))];
    Audio::PlaySFX3D(size.sound, effect, size.range);
    Audio::PlaySFX3D("Effects/ExplosionSwoosh", effect, 1, 1, size.range);
    Cameras::AddShake(effect->Position(), size.shakeDuration, kUp, size.shakePower, size.range);
    HurtSurroundings(object, sender, extent);
    return effect;
}

Ref<SceneObject> Explode(Ref<SceneObject> object, std::string_view fullPath) {
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole text is the name and
    // the empty folder selects the default. "Effects/Explosions/Big" splits at 19, and the folder
    // keeps its slash.
    const std::size_t nameStart = fullPath.rfind('/') + 1;
    return Explode(object, fullPath.substr(nameStart), fullPath.substr(0, nameStart), nullptr, true);
}

Ref<SceneObject> Car(std::string_view debrisName, Ref<SceneObject> referenceObject) {
    const auto car = referenceObject ? referenceObject->GetComponent<RigidBody>() : nullptr;
    // Without a body the template is not loaded at all, so the error exit leaves nothing to clean
    // up.
    const auto wreck = car ? Loader::LoadTemplate(fmt::format("Debris/Vehicles/{}Debris_Prefab", debrisName)) : nullptr;
    if (!wreck) {
        Debug::LogError("[Explosions] Car(). The car's body or its wreck is missing. Name was: {}", debrisName);
        return {};
    }
    wreck->SetPose(referenceObject->Position(), referenceObject->Rotation());
    const auto surface = Loader::LoadPhysicMaterial("Debris_Material");

    const Ref<SceneObject> hull = Utils::FindChildSimple(wreck, fmt::format("{}Destroyed", debrisName));
    if (hull) LaunchHull(hull, *car, surface);
    // The list is a copy, so parts can leave the wreck during the walk.
    const auto parts = wreck->Children();
    for (const Ref<SceneObject>& part : std::views::reverse(parts)) {
        // Whatever is skipped here stays in the wreck and is destroyed with it.
        if (!Contains(part->name, "Destroyed") && part->GetComponent<MeshRenderer>()) LaunchPart(part, *car, surface);
    }
    wreck->Destroy();
    // Empty when the template has no such child, though the other parts have flown by then.
    return hull;
}

}  // namespace palisk::Explosions
