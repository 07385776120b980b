#pragma once

#include <span>
#include <vector>

#include "engine/core/SceneObject.h"

namespace palisk {

class Mesh;

/// Per-vertex work for the light bakers. `object` places the mesh in the world; rays see only the bake layer.
namespace MeshExtension {

inline constexpr int kBakeLayer = 30;

/// Each vertex that a triangle uses, in the order of first use, with itself and its neighbours.
using AdjacencyTable = std::vector<std::pair<int, std::vector<int>>>;

Vec3 GetNearestVertexTo(const Mesh& mesh, Ref<SceneObject> object, Vec3 worldPosition);
std::vector<int> GetVertexIndex(const Mesh& mesh, Vec3 localPosition);
/// The other vertices with the same position and a like normal.
std::vector<int> GetSimilarVertices(const Mesh& mesh, int source);

/// For each vertex, the share of the unit sample directions along which it sees the sky.
void GetSkyLightIntensity(const Mesh& mesh, std::span<float> intensities, Ref<SceneObject> object,
                          std::span<const Vec3> samples);
/// For each vertex, 1 when light travelling in that direction reaches its front, else 0.
void GetShadowIntensity(const Mesh& mesh, std::span<float> intensities, Ref<SceneObject> object, Vec3 lightDirection);

/// Vertices split only for a seam share their neighbours; those split along a hard edge do not.
AdjacencyTable BuildAdjacentVerticesTable(const Mesh& mesh);
/// Moves each colour towards its neighbourhood's mean, in place and in table order.
void BlurVertexColors(std::span<Color> colors, const AdjacencyTable& table, float amount);

}  // namespace MeshExtension
}  // namespace palisk
