#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace palisk {

/// Builds what a "Skybox/Gradient" material shows: the graded dome, stars, the sun and faceted clouds, as coloured
/// triangles around the origin in painting order. Vertex colours cost a pixel next to nothing, unlike computed noise.
/// A zero `toSun` leaves the sun out.
std::shared_ptr<Mesh> BuildSkyDome(const Material& sky, Vec3 toSun);

}  // namespace palisk
