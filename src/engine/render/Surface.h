#pragma once

#include "engine/render/Material.h"

namespace palisk {

/// A material as the pipeline needs it: no names left, and fixed.
struct Surface {
    /// Each is a define of the surface shader. A material chooses those up to kSkyCube; the pipeline adds the rest.
    enum Feature : unsigned {
        kLit = 1 << 0,
        kTexture = 1 << 1,
        kCutout = 1 << 2,
        kBlended = 1 << 3,
        kPremultiply = 1 << 4,
        kGlossy = 1 << 5,
        kDamage = 1 << 6,
        kWaves = 1 << 7,
        kSky = 1 << 8,
        kSkyCube = 1 << 9,
        kCube = 1 << 10,
        kShadows = 1 << 11,
        kSoftShadows = 1 << 12,
        kLamps = 1 << 13,
    };
    /// The numbers are those of "_SrcBlend" and "_DstBlend".
    enum class Blend {
        Zero,
        One,
        DstColor,
        SrcColor,
        OneMinusDstColor,
        SrcAlpha,
        OneMinusSrcColor,
        DstAlpha,
        OneMinusDstAlpha,
        SrcAlphaSaturate,
        OneMinusSrcAlpha
    };
    /// The numbers are those of "_Cull".
    enum class Cull { Off, Front, Back };

    unsigned features = 0;
    int queue = Material::kOpaqueQueue;
    Blend sourceBlend = Blend::One;
    Blend destinationBlend = Blend::Zero;
    Cull cull = Cull::Back;
    bool writesDepth = true;
    bool testsDepth = true;
    bool hugsSurface = false;  // wins the depth test against what it lies on

    Color color;
    Color emission;
    float boost = 1;
    float cutoff = 0;
    float fog = 1;
    float waves = 0;
    Color specular;
    float specularExponent = 1;
    Color reflect;
    Color damageColor;
    Material::Tiling tiling;
    std::shared_ptr<Texture> texture, cube, damageTexture, damageBump;

    bool Has(Feature feature) const { return features & feature; }
    bool IsSolid() const { return !(features & (kBlended | kCutout | kSky)); }
};

}  // namespace palisk
