// Builds the small scenes of the physics tests and benchmarks.
#pragma once

#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"

namespace palisk::test {

/// A collider of 1 m across on a new object.
template <class T>
Ref<T> PlaceCollider(Vec3 position, Vec3 scale = kOne, Ref<SceneObject> parent = {}) {
    const Ref<SceneObject> object = SceneObject::Create("Collider", parent);
    object->SetLocalPosition(position);
    object->SetLocalScale(scale);
    return object->AddComponent<T>();
}

/// A level square of 1 m cells round the origin, facing up, whose second UV runs from 0 to 1 along x and z.
inline std::shared_ptr<Mesh> GridMesh(std::uint32_t cells) {
    const auto mesh = std::make_shared<Mesh>();
    std::vector<std::uint32_t> indices;
    for (std::uint32_t z = 0; z <= cells; ++z) {
        for (std::uint32_t x = 0; x <= cells; ++x) {
            const std::uint32_t at = mesh->positions.size();
            mesh->positions.emplace_back(x - cells / 2.0f, 0, z - cells / 2.0f);
            mesh->uv2.push_back(Vec2(x, z) / float(cells));
            const std::uint32_t ahead = at + cells + 1;
            if (x < cells && z < cells) indices.insert(indices.end(), {at, ahead, at + 1, at + 1, ahead, ahead + 1});
        }
    }
    mesh->SetTriangles(indices);
    mesh->Commit();
    return mesh;
}

inline Ref<MeshCollider> PlaceMesh(std::shared_ptr<Mesh> mesh, Vec3 position = kZero, Vec3 scale = kOne) {
    const Ref<MeshCollider> collider = PlaceCollider<MeshCollider>(position, scale);
    collider->SetSharedMesh(std::move(mesh));
    return collider;
}

template <class T = BoxCollider>
Ref<RigidBody> PlaceBody(Vec3 position, Vec3 scale = kOne) {
    return PlaceCollider<T>(position, scale)->Object()->template AddComponent<RigidBody>();
}

}  // namespace palisk::test
