#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"

namespace palisk {

struct Surface;

/// A shader by name with values for its properties; docs/rendering.md lists both. In data:
///
///     shader: Particles/Additive     # Lit, Glossy, Water, Unlit, Transparent, Particles/Alpha, Skybox/Gradient, ...
///     colors: {_TintColor: "#ffb040"}
///     floats: {_Boost: 1.5}
///     textures: {_MainTex: Effects/Spark_Texture}
///     tilings: {_MainTex: {scale: [4, 1]}}
///
/// Any property may be set and read back; those that the shader does not know have no effect on the picture.
class Material : public Asset {
public:
    struct Tiling {
        Vec2 scale{1, 1};
        Vec2 offset;
    };
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kCutoutQueue = 2450;
    static constexpr int kSkyQueue = 2500;  // what comes later is sorted back to front
    static constexpr int kTransparentQueue = 3000;

    static std::shared_ptr<Material> Create(std::string_view shaderName);
    /// Plain "Lit": what a mesh without a material is drawn with.
    static const std::shared_ptr<Material>& Default();
    /// Keeps the name and shares the textures.
    std::shared_ptr<Material> Copy() const;

    const std::string& ShaderName() const { return shader; }
    /// An unknown name is logged and drawn as "Lit".
    void SetShader(std::string_view name);

    /// True for whatever has been given a value, and for "_Color" and "_MainTex".
    bool HasProperty(std::string_view name) const;
    /// An unset property reads as the shader's default.
    Color GetColor(std::string_view name = "_Color") const;
    float GetFloat(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name = "_MainTex") const;
    Vec2 GetTextureOffset(std::string_view name = "_MainTex") const;
    Vec2 GetTextureScale(std::string_view name = "_MainTex") const;
    void SetColor(std::string_view name, Color value);
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vec4 value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);
    void SetTextureOffset(std::string_view name, Vec2 offset);
    void SetTextureScale(std::string_view name, Vec2 scale);

    bool HasKeyword(std::string_view keyword) const;
    void SetKeyword(std::string_view keyword, bool on);
    /// The place in the drawing order. Setting -1 returns to the shader's own.
    int Queue() const;
    void SetQueue(int newQueue);

    /// The properties boiled down for drawing; a new one after every change.
    const std::shared_ptr<const Surface>& Resolved() const;
    void OnLoaded() override;

private:
    friend struct Reflect;
    template <class T>
    using Properties = std::map<std::string, T, std::less<>>;
    template <class T>
    T& Edit(Properties<T>& properties, std::string_view name);

    std::string shader = "Lit";
    Properties<Color> colors;
    Properties<float> floats;
    Properties<Vec4> vectors;
    Properties<std::shared_ptr<Texture>> textures;
    Properties<Tiling> tilings;
    std::vector<std::string> keywords;
    int queue = -1;
    mutable std::shared_ptr<const Surface> resolved;
};
REFLECT(Material::Tiling, scale, offset);

}  // namespace palisk
