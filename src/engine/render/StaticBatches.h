#pragma once

#include <array>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace palisk {

class MeshRenderer;

/// Merges the meshes of static objects that share a cell of the ground plan, a material and a layer.
///
/// It all happens by itself just before drawing. A member that is hidden, changed or moved leaves its batch; one that
/// keeps doing so is drawn alone from then on.
class StaticBatches {
public:
    class Batch {
    public:
        std::shared_ptr<const Material> material;
        int layer = 0;
        bool castShadows = true;
        bool receiveShadows = true;
        Bounds bounds;
        int triangleCount = 0;

        /// All members in the world, each as simple as `tolerance` metres allow and the tiniest left out.
        /// Only for drawing: its vertices are on the device alone.
        const Mesh& Merged(float tolerance);

    private:
        friend class StaticBatches;
        struct Member {
            MeshRenderer* renderer;
            int subMesh;
        };
        void Refresh();

        std::vector<Member> members;
        std::array<std::shared_ptr<Mesh>, 8> levels;  // made when first wanted
        bool stale = true;
    };

    /// Takes in the static renderers that are new since the last call.
    static const std::vector<Batch*>& Update();
    /// Changes whenever any batch has.
    static int Version();
    static void Remove(MeshRenderer& renderer);

private:
    static bool CanMerge(const MeshRenderer& renderer);
    static void Add(MeshRenderer& renderer);
};

/// The most that the transform stretches any of its axes.
float LargestScale(const Mat4& transform);
/// Whether the transform turns triangles inside out.
bool Mirrors(const Mat4& transform);

}  // namespace palisk
