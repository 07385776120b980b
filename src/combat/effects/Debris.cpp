/*
 * Replaces a broken object with loose physical pieces. Create and CreateSimple lay a pooled
 * template over the object with LayOver; Scatter then gathers the cause in a Break, leaves one
 * part as the wreck if there is one, flings the others and destroys the container. The pieces end
 * up under the effects parent. CreateDestroyedObject goes another way and makes a single piece
 * from a mesh, by default the object's own.
 */
#include "combat/effects/Debris.h"

#include <ranges>

#include "combat/RecordTable.h"
#include "combat/dynamics/DynamicData.h"
#include "combat/effects/Effects.h"
#include "combat/effects/Fragments.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/resources/Pools.h"
#include "framework/utils/ObjectSearch.h"

namespace palisk::Debris {

namespace {

constexpr float kSpeedPerMass = 3;
constexpr float kPushBoost = 1.25f;

/// One object's breaking.
struct Break {
    Ref<RigidBody> source;
    // Pieces are pushed away from here: the first contact point, or the object's position without
    // a collision.
    Vec3 point;
    const Contact* collision = nullptr;
    bool burning = false;

    void Detach(Ref<SceneObject> piece) const {
        // Under its old parent the piece would be destroyed along with the container.
        piece->SetParent(Effects::Parent());
        if (burning) Paint(piece, Effects::Ensure().debrisMaterial);
    }

    void LeaveWreck(Ref<SceneObject> wreck) const {
        Detach(wreck);
        const auto body = wreck->AddComponent<RigidBody>();
        body->continuous = true;
        // The wreck stands in for the whole object, so it inherits the mass, gravity and motion of
        // its body; only without one is the mass calculated.
        body->SetMass(source ? source->Mass() : ObjectExtensions::CalculateMass(wreck));
        if (source) {
            body->useGravity = source->useGravity;
            body->SetKinematic(source->IsKinematic());
            body->SetVelocity(source->Velocity());
        }
        wreck->AddComponent<MeshCollider>()->SetConvex(!body->IsKinematic());
        // The wreck of a kinematic body stays where it is and gets no DebrisScript.
        if (!body->IsKinematic()) wreck->AddComponent<DebrisScript>()->Initialize(burning);
    }

    void Fling(Ref<SceneObject> piece) const {
        Detach(piece);
        piece->AddComponent<DebrisScript>()->Initialize(burning);
        const auto body = piece->GetOrAddComponent<RigidBody>();
        if (!piece->GetComponent<Collider>()) piece->AddComponent<MeshCollider>()->SetConvex(true);
        if (source) body->SetVelocity(source->Velocity());
        // Set before the push below, which multiplies by it.
        body->SetMass(ObjectExtensions::CalculateMass(piece));

        if (collision) {
            // A collider without a body counts as standing still and gives no push. At a speed of
            // 10, each piece gains 10 * 1.25 = 12.5 away from the contact point.
            const float speed = collision->body ? Length(collision->body->Velocity()) : 0;
            body->AddForce(Normalized(piece->Position() - point) * speed * kPushBoost, ForceMode::VelocityChange);
            return;
        }
        // Needs a MeshRenderer, which Scatter has checked for.
        const Vec3 direction = Normalized(piece->GetComponent<MeshRenderer>()->WorldBounds().center - point);
        // Grows with the mass: 2 gives 2 * 3 * 1.25 = 7.5, used for speed and spin alike.
        const Vec3 push = direction * body->Mass() * kSpeedPerMass * kPushBoost;
        body->AddForce(push, ForceMode::VelocityChange);
        body->AddTorque(push, ForceMode::VelocityChange);
    }
};

// Returns the wreck, or else the first piece flung, which is the last child with a mesh. Empty
// when there is no template or nothing in it qualifies.
Ref<SceneObject> Scatter(Ref<SceneObject> pieces, Ref<SceneObject> referenceObject, const Contact* collision,
                         bool burning) {
    if (!pieces) return {};
    // A collision passed in must hold at least one contact point.
    const Break cause{referenceObject->GetComponent<RigidBody>(),
                      collision ? collision->points[0].point : referenceObject->Position(), collision, burning};

    Ref<SceneObject> result = Utils::FindChildByNameContains(pieces, "Destroyed");
    if (result) cause.LeaveWreck(result);
    // Copied, because Fling moves pieces out of the container during the walk.
    const auto children = pieces->Children();
    for (const Ref<SceneObject>& piece : std::views::reverse(children)) {
        if (!piece->GetComponent<MeshRenderer>()) continue;
        cause.Fling(piece);
        if (!result) result = piece;
    }
    pieces->Destroy();
    return result;
}

}  // namespace

Ref<SceneObject> LayOver(Ref<SceneObject> referenceObject, std::string_view prefab, std::string_view prefabPath,
                         Vec3 turn) {
    const Ref<SceneObject> parent = Effects::Parent();
    const auto pieces = Pools::GetObjectFromPool(prefabPath.empty() ? "Effects/Debris/" : prefabPath, prefab, true);
    if (!pieces) {
        Debug::LogError("[Debris] CreateDebris(). Trying to create debris. Name was: {} - ReferenceObject was: {}",
                        prefab, referenceObject->name);
        return {};
    }
    pieces->SetPose(referenceObject->Position(), referenceObject->Rotation() * Euler(turn));
    // Done while the pieces still hang together, so that each one carries the layer once detached.
    ObjectExtensions::SetLayerRecursively(pieces, Effects::debrisLayer);
    pieces->SetParent(parent);
    return pieces;
}

void Paint(Ref<SceneObject> piece, const std::shared_ptr<Material>& material) {
    const auto renderer = piece->GetComponent<MeshRenderer>();
    if (!renderer) return;
    // Each slot gets the same material, and a renderer without materials still gets one slot.
    renderer->SetSharedMaterials(
        Renderer::Materials(std::max<std::size_t>(1, renderer->SharedMaterials().size()), material));
}

Ref<SceneObject> Create(Ref<SceneObject> referenceObject, std::string_view prefab, std::string_view prefabPath,
                        const Contact* collision, bool shouldRotate) {
    const Vec3 turn = shouldRotate ? Vec3(0, 0, -90) : kZero;
    return Scatter(LayOver(referenceObject, prefab, prefabPath, turn), referenceObject, collision, true);
}

Ref<SceneObject> CreateSimple(Ref<SceneObject> referenceObject, std::string_view prefab, std::string_view prefabPath,
                              const Contact* collision, bool shouldRotate) {
    const Vec3 turn = shouldRotate ? Vec3(-90, 0, 0) : kZero;
    return Scatter(LayOver(referenceObject, prefab, prefabPath, turn), referenceObject, collision, false);
}

Ref<SceneObject> Create(Ref<SceneObject> referenceObject, std::string_view fullPath, const Contact* collision) {
    // "Dynamics/Debris/Crate" splits at 16 into "Dynamics/Debris/" and "Crate". Without a slash,
    // npos + 1 is 0: the whole text is the name, and the empty folder makes LayOver use its
    // default.
    const std::size_t nameStart = fullPath.rfind('/') + 1;
    return Create(referenceObject, fullPath.substr(nameStart), fullPath.substr(0, nameStart), collision, true);
}

Ref<SceneObject> Create(Ref<SceneObject> referenceObject, const DynamicData& dynamicData, const Contact* collision) {
    const std::string& path = dynamicData.debris;
    if (!IsNamed(path)) return {};
    // "Crate" becomes "Dynamics/Crate"; a path that already starts with the folder is kept.
    return Create(referenceObject, path.starts_with("Dynamics/") ? path : "Dynamics/" + path, collision);
}

Ref<SceneObject> CreateDestroyedObject(Ref<SceneObject> object, std::shared_ptr<Mesh> mesh) {
    const auto original = object->GetComponent<MeshRenderer>();
    if (!mesh && original) mesh = original->SharedMesh();
    const auto piece = Pools::GetObjectFromPool("Effects/", "EmptyDestroyed_Prefab", true);
    if (!piece) return {};

    const auto renderer = piece->GetComponent<MeshRenderer>();
    // As many slots as the original has materials, each filled with the piece's own material.
    const std::size_t slots = std::max<std::size_t>(1, original ? original->SharedMaterials().size() : 0);
    renderer->SetSharedMaterials(Renderer::Materials(slots, renderer->SharedMaterial()));
    renderer->SetSharedMesh(std::move(mesh));
    piece->SetPose(object->Position(), object->Rotation());
    // The world scale, because the piece does not share the object's parents and their scaling.
    piece->SetLocalScale(object->WorldScale());
    piece->AddComponent<MeshCollider>()->SetConvex(true);
    piece->AddComponent<RigidBody>();
    piece->AddComponent<DebrisScript>()->Initialize();
    piece->SetParent(Effects::Parent());
    return piece;
}

}  // namespace palisk::Debris
