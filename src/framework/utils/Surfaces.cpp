/*
 * Switches a material between blend modes and makes meshes two-sided. SetMaterialMode picks a row
 * of kBlendSetups and writes its factors, depth flag, keyword and queue together, since they have
 * to agree.
 */
#include "framework/utils/Surfaces.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace palisk::Utils {
namespace {

struct BlendSetup {
    float sourceFactor;
    float destinationFactor;
    bool writesDepth;
    std::string_view keyword;
    int queue;
};

constexpr float kFactorZero = 0, kFactorOne = 1, kFactorAlpha = 5, kFactorOneMinusAlpha = 10;
// Indexed by MaterialBlendModes, so the rows must keep the order of that enum.
constexpr BlendSetup kBlendSetups[] = {
    {kFactorOne, kFactorZero, true, "", -1},
    {kFactorOne, kFactorZero, true, "_ALPHATEST_ON", Material::kCutoutQueue},
    {kFactorAlpha, kFactorOneMinusAlpha, false, "_ALPHABLEND_ON", Material::kTransparentQueue},
    {kFactorOne, kFactorOneMinusAlpha, false, "_ALPHAPREMULTIPLY_ON", Material::kTransparentQueue},
};

}  // namespace

void SetMaterialMode(Material& material, MaterialBlendModes mode) {
    // The unsigned cast turns negative values into huge ones, so this one test rejects both ends.
    if (std::size_t(mode) >= std::size(kBlendSetups)) return;
    const BlendSetup& setup = kBlendSetups[int(mode)];
    material.SetFloat("_Mode", float(mode));
    material.SetFloat("_SrcBlend", setup.sourceFactor);
    material.SetFloat("_DstBlend", setup.destinationFactor);
    material.SetFloat("_ZWrite", setup.writesDepth);
    for (const BlendSetup& each : kBlendSetups) {
        // Switches the other modes' keywords off as well, so none is left from an earlier mode.
        if (!each.keyword.empty()) material.SetKeyword(each.keyword, &each == &setup);
    }
    material.SetQueue(setup.queue);
}

void FlipMesh(Mesh& mesh) {
    std::vector<std::uint32_t>& indices = mesh.subMeshes.at(0).indices;
    // A copy, because inserting a vector's own range into itself is not allowed. Reversed indices
    // turn the winding round: 0 1 2 becomes 0 1 2 2 1 0.
    const std::vector<std::uint32_t> front = indices;
    indices.insert(indices.end(), front.rbegin(), front.rend());
    mesh.levels.clear();  // they would still be one-sided
    mesh.Commit();
}

}  // namespace palisk::Utils
