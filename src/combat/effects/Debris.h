// Replaces a broken object by physical pieces.
//
// A debris template's direct children are the pieces, each with a mesh; one without is dropped. The first object whose
// name contains "Destroyed" is the wreck: it is not flung, and if the broken object was kinematic it stays for good.
// A piece weighs its diagonal and leaves at 3.75 m/s for each metre of it. An empty folder means "Effects/Debris/".
#pragma once

#include "engine/core/SceneObject.h"

#include <memory>

namespace palisk {

class Material;
class Mesh;
struct Contact;
struct DynamicData;

namespace Debris {

/// Scorched pieces, the small ones burning. `shouldRotate` turns the template by -90 degrees about its z axis.
/// Gives the wreck, else the last piece; nothing when the template is missing. `collision` may be null.
Ref<SceneObject> Create(Ref<SceneObject> referenceObject, std::string_view prefab, std::string_view prefabPath,
                        const Contact* collision, bool shouldRotate);
Ref<SceneObject> Create(Ref<SceneObject> referenceObject, std::string_view fullPath,
                        const Contact* collision = nullptr);
/// From the record's `debris`, below "Dynamics/".
Ref<SceneObject> Create(Ref<SceneObject> referenceObject, const DynamicData& dynamicData,
                        const Contact* collision = nullptr);
/// Pieces that keep their materials and do not burn. `shouldRotate` turns the template by -90 degrees about its x axis.
Ref<SceneObject> CreateSimple(Ref<SceneObject> referenceObject, std::string_view prefab, std::string_view prefabPath,
                              const Contact* collision, bool shouldRotate);
/// One loose piece in the object's place, with the given mesh or else the object's own.
Ref<SceneObject> CreateDestroyedObject(Ref<SceneObject> object, std::shared_ptr<Mesh> mesh = {});

// Steps that gibs and vehicle wrecks share.

/// A clone of the template on the object's pose, turned by `turn`, on the debris layer. Logs when there is none.
Ref<SceneObject> LayOver(Ref<SceneObject> referenceObject, std::string_view prefab, std::string_view prefabPath,
                         Vec3 turn);
/// Puts the material into every slot of the piece's mesh renderer.
void Paint(Ref<SceneObject> piece, const std::shared_ptr<Material>& material);

}  // namespace Debris
}  // namespace palisk
