// Every operation gives the object that it made, or nothing when its record, template or subject is missing.
#pragma once

#include "engine/core/SceneObject.h"

namespace palisk::Explosions {

enum class Size { Small, Medium, Large };

/// The class of an object that measures this many metres from the centre of its bounds to a corner.
Size SizeOf(float extent);

/// A named explosion of the effects table, with its sound, shake and blast. It does no damage.
Ref<SceneObject> Create(std::string_view explosion, Vec3 position, Vec3 direction);

/// An object blowing up: sound, shake, area damage and blast all follow from its size. The damage is credited to the
/// sender, else to the object. An empty folder means "Effects/Explosions/"; `shouldRotate` turns the effect by -90
/// degrees about its z axis.
Ref<SceneObject> Explode(Ref<SceneObject> object, std::string_view prefab, std::string_view prefabPath,
                         Ref<SceneObject> sender, bool shouldRotate);
Ref<SceneObject> Explode(Ref<SceneObject> object, std::string_view fullPath);

/// Blows a car into the children of "Debris/Vehicles/" + name + "Debris_Prefab", and gives the burning hull: the child
/// called name + "Destroyed". The car must have a rigid body.
Ref<SceneObject> Car(std::string_view debrisName, Ref<SceneObject> referenceObject);

}  // namespace palisk::Explosions
