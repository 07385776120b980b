// Changes to how a surface is drawn.
#pragma once

namespace palisk {

class Material;
class Mesh;

namespace Utils {

enum class MaterialBlendModes { Opaque, Cutout, Fade, Transparent };
void SetMaterialMode(Material& material, MaterialBlendModes mode);
/// Makes the first sub-mesh visible from both sides.
void FlipMesh(Mesh& mesh);

}  // namespace Utils
}  // namespace palisk
