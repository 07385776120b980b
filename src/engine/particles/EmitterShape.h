#pragma once

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/Mesh.h"

namespace palisk {

/// Where particles start and which way they leave, in the emitter's own space.
struct EmitterShape {
    enum class Kind {
        Cone,        // from a disc across z, along +z and fanning out by up to `angle`
        Sphere,      // outwards
        Hemisphere,  // outwards, on the +z side
        Circle,      // from a disc across z, outwards in its plane
        Box,         // along +z
        Mesh,        // from its faces, along their normals; without a mesh as Sphere
    };

    Kind kind = Kind::Cone;
    float radius = 0;    // metres
    float angle = 0;     // degrees
    bool shell = false;  // only from the rim or surface
    Vec3 size = kOne;    // of a box, metres
    std::shared_ptr<Mesh> mesh;

    Ray Sample(RandomStream& random) const;
};
REFLECT_ENUM(EmitterShape::Kind, Cone, Sphere, Hemisphere, Circle, Box, Mesh);
REFLECT(EmitterShape, kind, radius, angle, shell, size, mesh);

}  // namespace palisk
