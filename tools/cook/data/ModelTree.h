#pragma once

#include "cook/Recipe.h"
#include "engine/core/Json.h"

namespace palisk::cook {

/// The object tree for a cooked model, "Models/Tank", or for one of its nodes, "Models/Tank#Turret": a MeshRenderer
/// for each mesh, and whatever the nodes' extras ask for. Every value gets the source line of `path`.
Json ModelTree(Job& job, const Json& path);

/// Fails when `path` names a mesh that its model lacks.
void CheckMeshName(Job& job, const Json& path);

}  // namespace palisk::cook
