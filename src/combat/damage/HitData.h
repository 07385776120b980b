#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace palisk {

struct RayHit;

/// What a surface is made of; also known as Dynamics::MaterialTypes. The names begin those of the bullet impacts.
enum class MaterialTypes { Default, Wood, Metal, Plastic, Concrete, Flesh };
REFLECT_ENUM(MaterialTypes, Default, Wood, Metal, Plastic, Concrete, Flesh);

/// Implemented by characters and vehicles, so that hits on them and their children can look the part.
class IHitBody {
public:
    virtual MaterialTypes SurfaceMaterial() const = 0;
    virtual bool IsCharacter() const { return false; }

protected:
    virtual ~IHitBody() = default;
};

/// The outcome of a ray or a contact, or just a place (see At).
struct HitData {
    bool result = false;
    Ref<SceneObject> sceneObject;  // the collider's own
    Vec3 normal = kUp;
    Vec3 position;
    float distance = kInfinity;  // along the ray; 0 for a contact
    bool isDestructible = false;
    MaterialTypes materialType = MaterialTypes::Default;

    /// An empty record that only says where, and perhaps on what.
    static HitData At(Vec3 position, Ref<SceneObject> object = {});

    void Clear() { *this = {}; }
    void Update(const RayHit& rayCastHit);
    /// Takes the material of the dynamic object or hit body on or above the object; without one it stays as it is.
    void EvaluateMaterialType();
};

}  // namespace palisk
