/*
 * Fills hit records from a ray or a bare place, and searches up the hierarchy for the material of
 * what was hit.
 */
#include "combat/damage/HitData.h"

#include "combat/dynamics/DynamicScript.h"
#include "engine/physics/Physics.h"

namespace palisk {

HitData HitData::At(Vec3 position, Ref<SceneObject> object) {
    HitData place;
    place.position = position;
    place.sceneObject = object;
    return place;
}

void HitData::Update(const RayHit& rayCastHit) {
    result = true;
    sceneObject = rayCastHit.object;
    position = rayCastHit.point;
    normal = rayCastHit.normal;
    distance = rayCastHit.distance;
    // This reads the new sceneObject, so it has to come after that is set.
    EvaluateMaterialType();
}

void HitData::EvaluateMaterialType() {
    if (!sceneObject) return;
    // A dynamic object wins over a hit body, even over one nearer to the object.
    if (const auto dynamic = sceneObject->GetComponentInParent<DynamicScript>()) {
        materialType = dynamic->data.materialType;
    } else if (const auto body = sceneObject->GetComponentInParent<IHitBody>()) {
        materialType = body->SurfaceMaterial();
    }
}

}  // namespace palisk
