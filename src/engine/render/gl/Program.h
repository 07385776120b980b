#pragma once

#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/render/gl/ShaderSources.h"

namespace palisk::gl {

/// The texture units. Each sampler has the same one in every shader; Upload is for making textures.
enum class Slot {
    MainTex,
    ShadowMap,
    Cube,
    DamageTex,
    DamageBump,
    DepthTex,
    BloomTex,
    BlurredTex,
    OcclusionTex,
    Upload
};
void BindTexture(Slot slot, unsigned texture, bool isCube = false);

/// The loose uniforms of all shaders; each has some of them.
enum class Uniform {
    Model,
    Color,
    UvTransform,
    Glow,
    Surface,
    Specular,
    Reflect,
    DamageColor,
    Step,
    Lens,
    Effect,
    Focus,
    Count
};

inline Vec4 ToVec4(Color color) { return {color.r, color.g, color.b, color.a}; }

class Program {
public:
    /// Throws with the compiler's message.
    Program(const ShaderSource& source, std::string_view defines);

    void Use() const;
    void Set(Uniform uniform, Vec4 value) const;
    void Set(Uniform uniform, const Mat4& value) const;

private:
    unsigned name = 0;
    std::array<int, std::size_t(Uniform::Count)> locations;
};

/// The variants of one shader, compiled when first wanted. Bit i of a variant's features switches on define i.
class ProgramFamily {
public:
    ProgramFamily(const ShaderSource& shader, std::vector<std::string_view> featureNames)
        : source(shader), names(std::move(featureNames)) {}

    const Program& Use(unsigned features);

private:
    const ShaderSource& source;
    std::vector<std::string_view> names;
    std::map<unsigned, Program> variants;
};

}  // namespace palisk::gl
