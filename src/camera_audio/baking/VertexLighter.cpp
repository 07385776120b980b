/*
 * Bakes a sky and a shadow intensity for each vertex of the marked objects and turns them into
 * mesh colours. Measuring is the slow half; tinting, blending and blurring work from the stored
 * intensities, so a change of colour needs no new bake. The manager holds the current preset and
 * runs the steps over all scripts in the scene, in the order measure, tint, assign. Colour files
 * restore the intensities and then run only the later steps.
 */
#include "camera_audio/baking/VertexLighter.h"

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/save/SaveFiles.h"

namespace palisk {

struct VertexColorSaveData {
    std::string name;
    Vec3 position;
    VertexColorData vertexColorData;
};
REFLECT(VertexColorSaveData, name, position, vertexColorData);

struct VertexColorSaveList {
    std::vector<VertexColorSaveData> vertexColorSaveData;
};
REFLECT(VertexColorSaveList, vertexColorSaveData);

REGISTER_MANAGER(VertexLighter);
REGISTER_CLASS(VertexColorDataScript, Component);

namespace {

std::vector<Ref<VertexColorDataScript>> InitializedScripts() {
    const auto scripts = SceneObject::FindComponentsInScene<VertexColorDataScript>();
    for (const auto& script : scripts) script->Initialize();
    return scripts;
}

VertexBakeData& Preset() { return VertexLighter::Ensure().vertexBakeData; }

// Both tints are rebuilt before AssignColors, which reads only the tinted colours and not the
// intensities.
void Recolor(VertexColorDataScript& script, const VertexBakeData& preset) {
    script.CreateSkyLightColors(preset.SkyColor);
    script.CreateShadowColors(preset.ShadowColor);
    script.AssignColors(preset);
}

}  // namespace

void VertexColorData::Initialize(const Mesh& aMesh) {
    // 1 means open sky and no shadow, so under Multiply an object that was never measured comes
    // out in the plain sky colour.
    skyIntensity = shadowIntensity = std::vector<float>(aMesh.VertexCount(), 1);
    skyLightColors = shadowColors = std::vector<Color>(aMesh.VertexCount(), kWhite);
}

void VertexColorDataScript::Initialize() {
    // A second run would reset measured intensities to 1.
    if (mesh) return;
    Object()->GetOrAddComponent<MeshCollider>();
    mesh = GetComponent<MeshRenderer>()->OwnMesh();
    vertexColorData.Initialize(*mesh);
}

// Must be paired with Restore: a second Store in between would remember the bake layer as the
// object's own.
void VertexColorDataScript::Store() {
    sourceLayer = Object()->Layer();
    Object()->SetLayer(MeshExtension::kBakeLayer);
}

void VertexColorDataScript::Restore() { Object()->SetLayer(sourceLayer); }

void VertexColorDataScript::Measure(const VertexBakeData& preset, bool sky, bool shadows) {
    Initialize();
    // Found by its name in the scene; without it the shadows are measured for light falling
    // straight down.
    const Ref<SceneObject> light = SceneObject::FindInScene("Directional Light");
    if (sky) MeshExtension::GetSkyLightIntensity(*mesh, vertexColorData.skyIntensity, Object(), preset.samples);
    if (shadows) {
        MeshExtension::GetShadowIntensity(*mesh, vertexColorData.shadowIntensity, Object(),
                                          light ? light->Forward() : kDown);
    }
}

void VertexColorDataScript::Bake(const VertexBakeData& aPreset) {
    // A term that the preset switches off keeps its earlier intensities, and these are still
    // tinted and blended.
    Measure(aPreset, aPreset.bakeAO, aPreset.bakeShadows);
    Recolor(*this, aPreset);
}

const VertexColorData& VertexColorDataScript::SaveBake(const VertexBakeData& aPreset) {
    Measure(aPreset, true, true);
    return vertexColorData;
}

void VertexColorDataScript::CreateSkyLightColors(Color aColor) {
    std::ranges::transform(vertexColorData.skyIntensity, vertexColorData.skyLightColors.begin(),
                           [&](float intensity) { return aColor * intensity; });
}

void VertexColorDataScript::CreateShadowColors(Color aColor) {
    // Intensity 0 gives the shadow colour and 1 gives white, so 0.25 with a black shadow gives a
    // grey of 0.25. The sky term fades to black instead.
    std::ranges::transform(vertexColorData.shadowIntensity, vertexColorData.shadowColors.begin(),
                           [&](float intensity) { return Lerp(aColor, kWhite, intensity); });
}

void VertexColorDataScript::AssignColors(const VertexBakeData& aPreset) {
    // Translates the preset's own enum and must keep its order: Multiply is 0 there but 1 in
    // BakeBlendModes.
    static constexpr BakeBlendModes kModes[] = {BakeBlendModes::Multiply, BakeBlendModes::Screen,
                                                BakeBlendModes::Overlay};
    // The transform below writes through an iterator and cannot grow the list itself.
    mesh->colors.resize(mesh->VertexCount());
    std::ranges::transform(
        vertexColorData.skyLightColors, vertexColorData.shadowColors, mesh->colors.begin(),
        [&](Color sky, Color shadow) { return BlendBakedColors(sky, shadow, kModes[int(aPreset.blendMode)]); });
    for (int i = 0; i < aPreset.blurIterations; ++i) {
        MeshExtension::BlurVertexColors(mesh->colors, VertexLighter::GetAdjacentLookUp(*mesh), aPreset.blurAmount);
    }
    mesh->Commit();
}

VertexBakeData VertexLighter::New(std::string aName) {
    Set(VertexBakeData{std::move(aName)});
    return Preset();
}

VertexBakeData VertexLighter::Load(std::string_view aName) {
    return Utils::LoadJSON<VertexBakeData>(fmt::format("Data/VertexBake/{}", aName), false);
}

void VertexLighter::Set(VertexBakeData aPreset) {
    Preset() = std::move(aPreset);
    Ensure().storedAdjacentLookups.clear();
    // The preset is already stored at this point, so the delayed bake picks it up. Otherwise both
    // tints are redone before AssignColors blends them.
    if (bake) return Ensure().CallAfter(0.01f, Bake);
    UpdateSkyColor();
    UpdateShadowColor();
    AssignColors();
}

void VertexLighter::UpdateSkyColor() {
    for (const auto& script : InitializedScripts()) script->CreateSkyLightColors(Preset().SkyColor);
}

void VertexLighter::UpdateShadowColor() {
    for (const auto& script : InitializedScripts()) script->CreateShadowColors(Preset().ShadowColor);
}

void VertexLighter::AssignColors() {
    for (const auto& script : InitializedScripts()) script->AssignColors(Preset());
}

void VertexLighter::StoreSamples() {
    VertexBakeData& preset = Preset();
    const std::string name = SkySampleName(preset.skyType, preset.sampleLevel);
    // Type and level make up the name, for example "SkyDome2", so changing either one loads a new
    // set.
    if (name == preset.currentSampleReference) return;
    preset.samples = LoadSkySamples(name);
    preset.amountOfSamples = int(preset.samples.size());
    // Set last: if loading throws, the old name still fits the old samples.
    preset.currentSampleReference = name;
}

void VertexLighter::Bake() {
    const BakeTimer timer;
    Debug::Log("[VertexBake] Starting Bake().");
    if (Preset().bakeAO) StoreSamples();
    const auto scripts = InitializedScripts();
    // Three separate loops, so that all objects are on the bake layer before the first is measured
    // and none leaves it before the last is done.
    for (const auto& script : scripts) script->Store();
    for (const auto& script : scripts) script->Bake(Preset());
    for (const auto& script : scripts) script->Restore();
    Ensure().storedAdjacentLookups.clear();
    Debug::Log("[VertexBake] Total time for bake: <color=red>{}s.</color>", timer.Seconds());
}

const MeshExtension::AdjacencyTable& VertexLighter::GetAdjacentLookUp(const Mesh& aMesh) {
    auto& table = Ensure().storedAdjacentLookups[{aMesh.AssetPath(), aMesh.VertexCount()}];
    // Meshes without a path would share a key whenever their vertex counts agree, so their table
    // is built anew on each call. That overwrites the entry, so a reference from an earlier call
    // then shows the new mesh's table.
    if (table.empty() || aMesh.AssetPath().empty()) table = MeshExtension::BuildAdjacentVerticesTable(aMesh);
    return table;
}

bool VertexLighter::SaveVertexColors(const std::string& aPath) {
    VertexColorSaveList list;
    for (const auto& script : InitializedScripts()) {
        list.vertexColorSaveData.push_back(
            {script->Object()->name, script->Object()->Position(), script->vertexColorData});
    }
    return Utils::Save(aPath, list);
}

void VertexLighter::LoadVertexColors(const std::string& aPath) {
    const auto list = Utils::Load<VertexColorSaveList>(aPath);
    for (const auto& script : SceneObject::FindComponentsInScene<VertexColorDataScript>()) {
        for (const auto& [name, position, saved] : list.vertexColorSaveData) {
            // Names may repeat, so the position has to agree as well, to within 0.00001 m.
            if (name != script->Object()->name || Distance(position, script->Object()->Position()) >= 1e-5f) continue;
            // Creates the object's own mesh, which the count below is read from.
            script->Initialize();
            const std::size_t count = script->mesh->VertexCount();
            // Intensities belong to vertices by index, so another count cannot be mapped. The
            // object then keeps the colours it has.
            if (saved.skyIntensity.size() != count || saved.shadowIntensity.size() != count) {
                Debug::LogWarning(
                    "[VertexLighter] LoadVertexColors(). The mesh has changed since the bake. Object was {}", name);
                continue;
            }
            script->vertexColorData.skyIntensity = saved.skyIntensity;
            script->vertexColorData.shadowIntensity = saved.shadowIntensity;
            // The saved tints are not used; the colours come from the intensities and the current
            // preset.
            Recolor(*script, Preset());
        }
    }
}

}  // namespace palisk
