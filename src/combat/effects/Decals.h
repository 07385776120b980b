// Marks that stay on a surface for a while, and move with it.
//
// A decal template has its z axis into the surface and two children: a flat plane for mobile platforms, then a
// projected decal. A sphere collider on its root grows with the decal.
#pragma once

#include "combat/damage/HitData.h"
#include "combat/effects/EffectsData.h"
#include "engine/core/Component.h"

namespace palisk {

class Material;
class MeshRenderer;
class SphereCollider;

namespace Decals {

/// Lays the decal on the surface found from 0.5 m before the hit to 2.5 m behind it, along its normal. Empty when
/// there is no such surface, record or template.
Ref<SceneObject> Create(std::string_view decal, const HitData& hitData);
Ref<SceneObject> Create(const DecalData& decalData, const HitData& hitData);

}  // namespace Decals

/// One use of a decal: it grows in, waits, fades and goes back to its pool.
class DecalScript : public Component {
public:
    enum class DecalTypes { Projector, Decal, Plane };

    void Initialize(DecalData data);
    void Destroy();

    DecalData decalData;
    DecalTypes decalType = DecalTypes::Decal;

private:
    void OnFrame() override;
    void Fade(float deltaTime);

    Ref<SceneObject> decal;  // the child that shows
    Ref<MeshRenderer> meshRenderer;
    std::shared_ptr<Material> sourceMaterial;
    Ref<SphereCollider> sphereCollider;
    float sourceRadius = 0;
};

}  // namespace palisk
