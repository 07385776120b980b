/*
 * Stores materials as named properties and turns them into a flat Surface for drawing. Resolved
 * finds the shader's row, derives the blend, cull and depth states, gathers colours, numbers and
 * textures, and then sets the remaining feature bits. The result is cached in `resolved`, so code
 * that changes a material has to clear it, as the setters do, or the old look stays. Properties
 * that were not set fall back to the default tables.
 */
#include "engine/render/Material.h"

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/Surface.h"

namespace palisk {
namespace {

using Blend = Surface::Blend;

struct Shader {
    std::string_view name;
    unsigned features = 0;
    int queue = Material::kOpaqueQueue;
    Blend destinationBlend = Blend::Zero;  // anything else is weighted by alpha and writes no depth
    Surface::Cull cull = Surface::Cull::Back;
    bool hugsSurface = false;
};

// DrawQueue sorts by queue first, so the Shadow row, 10 higher, is drawn over decals.
constexpr int kDecalQueue = 2460;
constexpr auto kOver = Blend::OneMinusSrcAlpha;
constexpr auto kBothSides = Surface::Cull::Off;

// Lit has to stay first: Resolved takes row 0 for a name it cannot find. Fields left out of a row
// keep the defaults of Shader, so Unlit is opaque, culls back faces and has no features.
constexpr Shader kShaders[] = {
    {"Lit", Surface::kLit},
    {"Glossy", Surface::kLit | Surface::kGlossy},
    {"Water", Surface::kLit | Surface::kGlossy | Surface::kWaves},
    {"Unlit"},
    {"Transparent", Surface::kLit, Material::kTransparentQueue, kOver},
    {"Particles/Alpha", 0, Material::kTransparentQueue, kOver, kBothSides},
    {"Particles/Additive", 0, Material::kTransparentQueue, Blend::One, kBothSides},
    {"Decal", Surface::kLit, kDecalQueue, kOver, kBothSides, true},
    {"Shadow", 0, kDecalQueue + 10, kOver, kBothSides, true},
    {"Skybox/Gradient", Surface::kSky, Material::kSkyQueue},
    {"Skybox/Cubemap", Surface::kSky | Surface::kSkyCube, Material::kSkyQueue, Blend::Zero, kBothSides},
    // The cheaper looks that are asked for on mobile platforms.
    {"Dravo/Mobile/Diffuse", Surface::kLit},
    {"Dravo/Mobile/Car Optimized", Surface::kLit | Surface::kGlossy},
    {"Brindle/Unlit/Kart"},
    {"Brindle/Unlit/Character"},
    {"Brindle/Unlit/Vertex Colors"},
};

constexpr std::pair<std::string_view, Color> kDefaultColors[] = {
    {"_Color", kWhite},
    {"_TintColor", kWhite},
    {"_DamageColor", kWhite},
    {"_SpecColor", {0.6f, 0.6f, 0.6f}},
    {"_ReflectColor", {0.19f, 0.19f, 0.19f}},
    {"_ZenithColor", {0.22f, 0.47f, 0.84f}},
    {"_HorizonColor", {0.82f, 0.89f, 0.93f}},
    {"_SunColor", {1, 0.95f, 0.8f}},
    {"_CloudColor", {1, 0.99f, 0.96f}},
    {"_CloudShadeColor", {0.7f, 0.78f, 0.91f}},
};

constexpr std::pair<std::string_view, float> kDefaultFloats[] = {
    {"_Boost", 1},    {"_VertexMultiplier", 1}, {"_Strength", 1},   {"_Cutoff", 0.5f},  {"_Fog", 1},     {"_ZTest", 1},
    {"_Waves", 0.1f}, {"_Shininess", 0.5f},     {"_SunSize", 2.5f}, {"_SunGlow", 0.5f}, {"_Clouds", 14},
};

const Shader* FindShader(std::string_view name) {
    const Shader* found = std::ranges::find(kShaders, name, &Shader::name);
    return found == std::end(kShaders) ? nullptr : found;
}

template <class Map, class T = typename Map::mapped_type>
T Lookup(const Map& properties, std::string_view name, T fallback = {}) {
    const auto found = properties.find(name);
    return found == properties.end() ? fallback : found->second;
}

// A name that is not in the table gives a value-initialised T, which is 0 for a float.
template <class T, std::size_t N>
T DefaultOf(const std::pair<std::string_view, T> (&defaults)[N], std::string_view name) {
    for (const auto& [key, value] : defaults) {
        if (key == name) return value;
    }
    return {};
}

// Reads the surface's features, so these must already hold the shader's own bits.
void ResolveStates(const Material& material, const Shader& shader, Surface& surface) {
    // A property set on the material wins over the shader's own state. Its number is clamped to
    // the enum's range before the cast, so a `_ZWrite` of 3 becomes 1, which is true.
    const auto code = [&]<class E>(std::string_view name, E own, E last) {
        return material.HasProperty(name) ? E(Clamp(int(material.GetFloat(name)), 0, int(last))) : own;
    };
    const bool blends = shader.destinationBlend != Blend::Zero;
    surface.sourceBlend = code("_SrcBlend", blends ? Blend::SrcAlpha : Blend::One, kOver);
    surface.destinationBlend = code("_DstBlend", shader.destinationBlend, kOver);
    surface.cull = code("_Cull", shader.cull, Surface::Cull::Back);
    // Blended surfaces and skies leave depth alone unless `_ZWrite` says otherwise.
    surface.writesDepth = code("_ZWrite", !blends && !surface.Has(Surface::kSky), true);
    surface.testsDepth = material.GetFloat("_ZTest") != 0;
    surface.hugsSurface = shader.hugsSurface;
    surface.queue = material.Queue();
}

void ResolveProperties(const Material& material, Surface& surface) {
    // Both default to white, so a material that sets just one of them gets exactly that colour.
    surface.color = material.GetColor("_Color") * material.GetColor("_TintColor");
    // Can only fade: 0.5 halves the alpha, while 1.5 is clamped to 1 and changes nothing.
    surface.color.a *= Clamp01(material.GetFloat("_Strength"));
    surface.emission = material.GetColor("_EmissionColor");
    surface.boost = material.GetFloat("_Boost") * material.GetFloat("_VertexMultiplier");
    surface.cutoff = material.GetFloat("_Cutoff");
    surface.fog = material.GetFloat("_Fog");
    surface.waves = material.GetFloat("_Waves");
    surface.specular = material.GetColor("_SpecColor");
    // The default shininess of 0.5 gives an exponent of 25.
    surface.specularExponent = Lerp(2.0f, 48.0f, material.GetFloat("_Shininess"));
    surface.reflect = material.GetColor("_ReflectColor");
    surface.damageColor = material.GetColor("_DamageColor");
    surface.tiling = {material.GetTextureScale(), material.GetTextureOffset()};
    // A `_ShadowTex` takes precedence; when it is unset or null, `_MainTex` is used.
    surface.texture = material.GetTexture(material.GetTexture("_ShadowTex") ? "_ShadowTex" : "_MainTex");
    surface.cube = material.GetTexture(surface.Has(Surface::kSkyCube) ? "_Tex" : "_Cube");
    surface.damageTexture = material.GetTexture("_DamageTex");
    surface.damageBump = material.GetTexture("_DamageBump");
}

}  // namespace

REGISTER_CLASS(Material, Asset, shader, colors, floats, vectors, textures, tilings, keywords, queue);

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    const auto material = std::make_shared<Material>();
    material->SetShader(shaderName);
    return material;
}

const std::shared_ptr<Material>& Material::Default() {
    static const auto plain = Create("Lit");
    return plain;
}

std::shared_ptr<Material> Material::Copy() const {
    const auto copy = std::make_shared<Material>(*this);
    copy->SetAssetPath({});
    copy->SetAssetName(AssetName());
    return copy;
}

// Only a material with an asset path is refused for an unknown shader. One made in code gets a
// warning from SetShader and is drawn as Lit.
void Material::OnLoaded() {
    if (!AssetPath().empty() && !FindShader(shader)) throw DataError({}, fmt::format("no shader \"{}\"", shader));
}

void Material::SetShader(std::string_view name) {
    if (!FindShader(name)) Log::Warning(fmt::format("No shader is named \"{}\"; drawing it as Lit", name));
    // An unknown name is kept as given, so Queue and Resolved each apply their own fallback.
    shader = name;
    resolved = nullptr;
}

// The property setters go through here, which is what drops the cached surface. The reference has
// to be written at once: a call of Resolved in between would cache the old value. A std::string is
// made only for a property that is new.
template <class T>
T& Material::Edit(Properties<T>& properties, std::string_view name) {
    resolved = nullptr;
    const auto found = properties.find(name);
    return found != properties.end() ? found->second : properties[std::string(name)];
}

// `_Color` and `_MainTex` count as present even when nothing is stored for them. A texture's
// offset or scale alone does not make a property present.
bool Material::HasProperty(std::string_view name) const {
    return name == "_Color" || name == "_MainTex" || colors.contains(name) || floats.contains(name) ||
           vectors.contains(name) || textures.contains(name);
}

Color Material::GetColor(std::string_view name) const { return Lookup(colors, name, DefaultOf(kDefaultColors, name)); }
float Material::GetFloat(std::string_view name) const { return Lookup(floats, name, DefaultOf(kDefaultFloats, name)); }
Vec4 Material::GetVector(std::string_view name) const { return Lookup(vectors, name); }
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const { return Lookup(textures, name); }
Vec2 Material::GetTextureOffset(std::string_view name) const { return Lookup(tilings, name).offset; }
Vec2 Material::GetTextureScale(std::string_view name) const { return Lookup(tilings, name).scale; }
void Material::SetColor(std::string_view name, Color value) { Edit(colors, name) = value; }
void Material::SetFloat(std::string_view name, float value) { Edit(floats, name) = value; }
void Material::SetVector(std::string_view name, Vec4 value) { Edit(vectors, name) = value; }
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> value) { Edit(textures, name) = value; }
void Material::SetTextureOffset(std::string_view name, Vec2 offset) { Edit(tilings, name).offset = offset; }
void Material::SetTextureScale(std::string_view name, Vec2 scale) { Edit(tilings, name).scale = scale; }

bool Material::HasKeyword(std::string_view keyword) const {
    return std::ranges::find(keywords, keyword) != keywords.end();
}

void Material::SetKeyword(std::string_view keyword, bool on) {
    // Erasing first keeps a keyword from being listed twice when it is switched on again.
    std::erase(keywords, keyword);
    if (on) keywords.emplace_back(keyword);
    resolved = nullptr;
}

int Material::Queue() const {
    const Shader* found = FindShader(shader);
    // A negative queue means that none was chosen, so SetQueue(-1) goes back to the shader's own.
    return queue >= 0 ? queue : found ? found->queue : kOpaqueQueue;
}

void Material::SetQueue(int newQueue) {
    queue = newQueue;
    resolved = nullptr;
}

// The reference is to the cache itself, which the next setter empties. Whoever needs the surface
// for longer copies the pointer, as DrawQueue does; an item already queued then keeps the look it
// was added with.
const std::shared_ptr<const Surface>& Material::Resolved() const {
    if (resolved) return resolved;
    const Shader& own = FindShader(shader) ? *FindShader(shader) : kShaders[0];
    Surface surface;
    // Comes first because both steps below ask for features: the sky bit decides on depth writing,
    // the sky cube bit on which cube map is read.
    surface.features = own.features;
    ResolveStates(*this, own, surface);
    ResolveProperties(*this, surface);

    if (surface.texture) surface.features |= Surface::kTexture;
    if (HasKeyword("_ALPHATEST_ON")) surface.features |= Surface::kCutout;
    if (HasKeyword("_ALPHAPREMULTIPLY_ON")) surface.features |= Surface::kPremultiply;
    // Judged by the final states and not by the shader's row, so a Lit material with its own
    // `_DstBlend` counts as blended too. DrawQueue relies on this bit to leave such items unsorted
    // up to the sky's queue.
    if (surface.sourceBlend != Blend::One || surface.destinationBlend != Blend::Zero) {
        surface.features |= Surface::kBlended;
    }
    // Damage needs light, a texture and a visible colour; an alpha of 0 switches it off. It brings
    // the glossy feature with it, even for a plain Lit material.
    if (surface.Has(Surface::kLit) && surface.damageTexture && surface.damageColor.a > 0) {
        surface.features |= Surface::kGlossy | Surface::kDamage;
    }
    return resolved = std::make_shared<const Surface>(std::move(surface));
}

}  // namespace palisk
