// The data form of scene objects. A template is one node; a scene is a node whose children become root objects.
//
//     name: Beacon
//     position: [0, 2, 0]        # local, as are rotation (pitch, yaw, roll) and scale (one number or three)
//     layer: Dynamics            # a name or number; children inherit it, and `static`
//     tag: Landmark
//     active: false
//     static: true
//     components:                # in the order in which they are added
//       - BeaconScript: {data: {flashes: 5}, lamp: Mast/Lamp, enabled: false}
//       - Spinner                # all defaults
//     children: [...]
#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"

namespace palisk::ObjectTree {

/// Builds the tree outside the scene, where no hook runs. Throws DataError and then leaves nothing behind.
Ref<SceneObject> BuildTemplate(const Json& node, ReadOptions options = {});
/// Builds the tree and puts it into the scene.
Ref<SceneObject> Spawn(const Json& node, Ref<SceneObject> parent = {});
/// Builds a scene. All its objects exist and can be found before the first hook runs.
void SpawnScene(const Json& scene);

}  // namespace palisk::ObjectTree
