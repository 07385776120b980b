/*
 * Builds a grid of 64 by 32 cells, bends it into a sphere and commits it to the renderer's own
 * mesh once, when the component is created.
 */
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace palisk {

/// Gives its object's renderer a unit sphere, seen from inside, around which one whole panorama is wrapped.
class PanoramaDome : public Component {
    static constexpr int kColumns = 64, kRows = 32;

    void OnCreate() override {
        Mesh& dome = *GetComponent<MeshRenderer>()->OwnMesh();
        std::vector<std::uint32_t> triangles;
        for (int row = 0; row <= kRows; ++row) {
            // Both loops run one past the last cell, so a row has 65 vertices and `above` is the
            // same column one row on. The extra column repeats the first direction with u = 1,
            // which closes the seam.
            for (int column = 0; column <= kColumns; ++column) {
                const Vec2 uv(float(column) / kColumns, float(row) / kRows);
                const std::uint32_t here = dome.positions.size(), above = here + kColumns + 1;
                dome.positions.push_back(Euler(90 - 180 * uv.y, 360 * uv.x - 180, 0) * kForward);
                dome.uv.push_back(uv);
                if (row < kRows && column < kColumns) {
                    triangles.insert(triangles.end(), {here, above, above + 1, here, above + 1, here + 1});
                }
            }
        }
        dome.SetTriangles(std::move(triangles));
        dome.Commit();
    }
};
REGISTER_CLASS(PanoramaDome, Component);

}  // namespace palisk
