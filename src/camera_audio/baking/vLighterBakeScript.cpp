/*
 * Turns the baked layers of one mesh into the vertex colours its renderer shows. Each layer goes
 * from baked intensities through a blur to colours between the layer's two; the script blends the
 * enabled layers over a base colour and hands the result to the colour stream, which puts it on
 * the renderer as a separate mesh. Entries of `colorData` pair by index with the layers of the
 * `vLighterData`, so both must keep one order. Around a ray bake the order is RecordColliders,
 * Prepare, the bake, Restore.
 */
#include "camera_audio/baking/vLighterBakeScript.h"

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/extensions/ListExtensions.h"

namespace palisk {

REGISTER_CLASS(vLighterColorStream, Component, _colors);
REGISTER_CLASS(vLighterBakeScript, Component, recieve, contribute);

// `vertexCount` must stay declared ahead of `sourceIntensities`: members are initialised in
// declaration order, and it sizes that vector.
vLighterColorData::vLighterColorData(const Mesh& aMesh, const SceneObject& anObject, const vLighterLayerData& aLayer,
                                     const vLighter::AdjacencyTable& aLookUp)
    : layerName(aLayer.typeName),
      enabled(aLayer.enabled),
      id(aLayer.id),
      type(aLayer.type),
      blendMode(aLayer.blendMode),
      vertexCount(aMesh.VertexCount()),
      sourceIntensities(vertexCount) {
    // Indexed by the layer's type, so the entries must keep the order of `LayerTypes`: Lighting is
    // 2 and picks BakeLighting.
    static constexpr vLighter::Bake* kBakes[] = {vLighter::BakeAO, vLighter::BakeSkylight, vLighter::BakeLighting,
                                                 vLighter::BakeLightingPointLights};
    kBakes[int(type)](aMesh, anObject, aLayer, sourceIntensities);
    Blur(aLayer, aLookUp);
}

void vLighterColorData::Blur(const vLighterLayerData& aLayer, const vLighter::AdjacencyTable& aLookUp) {
    // Starting from the baked values keeps repeated calls from adding up: two calls with 3
    // iterations give 3 passes, not 6.
    intensities = sourceIntensities;
    for (int i = 0; i < aLayer.blurIterations; ++i) vLighter::BlurIntensities(aLookUp, aLayer.blurAmount, intensities);
    Recolor(aLayer);
}

void vLighterColorData::Recolor(const vLighterLayerData& aLayer) {
    colors.clear();
    for (const float intensity : intensities) colors.push_back(Lerp(aLayer.color2, aLayer.color1, intensity));
}

void vLighterColorData::BlurColors(const vLighterLayerData& aLayer, const vLighter::AdjacencyTable& aLookUp) {
    // Works on the colours in place, so calls do add up here, until the next Recolor rebuilds them
    // from the intensities.
    for (int i = 0; i < aLayer.blurIterations; ++i) vLighter::BlurVertexColors(aLookUp, aLayer.blurAmount, colors);
}

void vLighterColorStream::SetColors(std::vector<Color> aColors) {
    _colors = std::move(aColors);
    // A blended 1 is stored as 0.5, and a 2 as 1.
    for (Color& color : _colors) color = color * 0.5f;
    Apply();
}

std::shared_ptr<Mesh> vLighterColorStream::Apply() {
    const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>();
    if (!renderer || !renderer->SharedMesh()) return nullptr;
    const auto meshStream = std::make_shared<Mesh>();
    meshStream->positions = renderer->SharedMesh()->positions;
    // Unless there is exactly one colour a vertex, the stream carries positions alone.
    if (_colors.size() == meshStream->positions.size()) meshStream->colors = _colors;
    meshStream->Commit();
    renderer->SetColorStream(meshStream);
    return meshStream;
}

void vLighterColorStream::OnCreate() {
    if (vLighter::authoring) Apply();
}

void vLighterColorStream::OnDestroy() {
    const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>();
    if (vLighter::authoring && renderer) renderer->SetColorStream(nullptr);
}

void vLighterBakeScript::OnCreate() {
    if (const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>()) mesh = renderer->SharedMesh();
    if (!vLighter::authoring || !mesh) return DestroyComponentNow();
    colorStream = Object()->GetOrAddComponent<vLighterColorStream>();
    adjacentLookUp = vLighter::GetAdjacentLookUp(*mesh);
}

void vLighterBakeScript::RecordColliders() {
    enabledColliders = Object()->GetComponentsInChildren<Collider>();
    // Colliders that were already off are dropped, or Restore would switch them on.
    std::erase_if(enabledColliders, [](Ref<Collider> collider) { return !collider->IsEnabled(); });
}

void vLighterBakeScript::Prepare() {
    sourceLayer = Object()->Layer();
    Object()->SetLayer(vLighter::bakeLayer);
    // Had a child prepared before its parent recorded, the child's new mesh collider would be on
    // the parent's list and be switched off here.
    for (const Ref<Collider>& collider : enabledColliders) collider->SetEnabled(false);
    meshCollider = Object()->AddComponent<MeshCollider>();
}

void vLighterBakeScript::Restore() {
    Object()->SetLayer(sourceLayer);
    if (meshCollider) meshCollider->DestroyComponentNow();
    for (const Ref<Collider>& collider : enabledColliders) {
        if (collider) collider->SetEnabled(true);
    }
}

void vLighterBakeScript::BakeAll(const vLighterData& aData) {
    colorData.clear();
    // If a layer throws, AssignColors is not reached and the stream keeps its earlier colours.
    for (const vLighterLayerData& layer : aData.layers) colorData.emplace_back(*mesh, *Object(), layer, adjacentLookUp);
    AssignColors(aData.baseColor);
}

void vLighterBakeScript::BakeLayer(const vLighterData& aData, int anIndex) {
    vLighterColorData baked(*mesh, *Object(), aData.layers.at(anIndex), adjacentLookUp);
    // With 2 layers baked, index 2 appends, 0 or 1 replaces, and 3 makes `at` throw.
    if (anIndex == int(colorData.size())) {
        colorData.push_back(std::move(baked));
    } else {
        colorData.at(anIndex) = std::move(baked);
    }
    AssignColors(aData.baseColor);
}

void vLighterBakeScript::BlurLayer(const vLighterData& aData, int anIndex) {
    colorData.at(anIndex).Blur(aData.layers.at(anIndex), adjacentLookUp);
    AssignColors(aData.baseColor);
}

void vLighterBakeScript::UpdateData(const vLighterData& aData, vLighterData::UpdateTypes aType, int anIndex) {
    using Types = vLighterData::UpdateTypes;
    // Removed and Changed match none of these three tests, so they only blend again.
    if (aType == Types::Enabled) colorData.at(anIndex).enabled = aData.layers.at(anIndex).enabled;
    if (aType == Types::BlendMode) colorData.at(anIndex).blendMode = aData.layers.at(anIndex).blendMode;
    if (aType == Types::Colors) colorData.at(anIndex).Recolor(aData.layers.at(anIndex));
    AssignColors(aData.baseColor);
}

void vLighterBakeScript::RemoveLayer(const vLighterData& aData, std::string_view anID) {
    const auto last = std::ranges::find(colorData.rbegin(), colorData.rend(), anID, &vLighterColorData::id);
    // A reverse iterator's base lies one past its element. For a match at index 2 of 3,
    // `last.base()` is the end and one step further gives index 2. Of duplicate ids only the last
    // goes.
    if (last != colorData.rend()) colorData.erase(std::next(last).base());
    AssignColors(aData.baseColor);
}

void vLighterBakeScript::ReorderLayer(const vLighterData& aData, int anOldIndex, int aNewIndex) {
    ListExtensions::Move(colorData, anOldIndex, aNewIndex);
    AssignColors(aData.baseColor);
}

void vLighterBakeScript::AssignColors(Color aBaseColor) {
    std::vector<Color> blended(mesh->VertexCount(), aBaseColor);
    // Order matters, as each layer blends over the result of those below. With none enabled, the
    // base colour is shown.
    for (const vLighterColorData& layer : colorData) {
        if (!layer.enabled) continue;
        for (std::size_t i = 0; i < blended.size(); ++i) {
            blended[i] = BlendBakedColors(blended[i], layer.colors[i], layer.blendMode);
        }
    }
    colorStream->SetColors(std::move(blended));
}

}  // namespace palisk
