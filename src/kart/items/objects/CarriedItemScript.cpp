/*
 * Handles the shared life of things that ride on a kart. A subclass calls Mount once, Age on each
 * frame, and Dismount at the end, which undoes the entry that Mount made in activeItems.
 */
#include "kart/items/objects/CarriedItemScript.h"

#include "engine/render/MeshRenderer.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/game/Game.h"
#include "vehicles/body/VehicleScript.h"
#include "vehicles/effects/VehicleEffects.h"

namespace palisk {

void CarriedItemScript::Mount(Ref<VehicleScript> kart, ItemTypes kind, const std::vector<Ref<SceneObject>>& parts) {
    vehicleScript = kart;
    type = kind;
    if (!kart->HasActiveItem(kind)) kart->activeItems.push_back(kind);

    // Age recolours this material on each frame; the copy keeps that from tinting other objects
    // that share the original.
    material = parts.front()->GetComponent<MeshRenderer>()->SharedMaterial()->Copy();
    if (Game::platform.isMobile) material->SetShader("Brindle/Unlit/Vertex Colors");
    material->SetFloat("_VertexMultiplier", 1);
    for (const Ref<SceneObject>& part : parts) part->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    TransformExtensions::ResetToParent(Object(), kart->vehicle);
}

bool CarriedItemScript::Age() {
    material->SetColor("_TintColor", vehicleScript->effects->currentColor);
    Time::CountDown(lifeTime);
    // Stays true after the end unless lifeTime is reset, so a caller that goes on living must
    // react just once.
    return lifeTime == 0;
}

void CarriedItemScript::Dismount() {
    std::erase(vehicleScript->activeItems, type);
    // Switching off first lets a subclass's OnDisable run, which is where the hammer ends its
    // sound.
    Object()->SetActive(false);
    Object()->Destroy();
}

}  // namespace palisk
