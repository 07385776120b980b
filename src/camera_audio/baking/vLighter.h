// The layered vertex light baker. It is an authoring tool: build/bake runs it on a scene.
#pragma once

#include <span>

#include "camera_audio/baking/BakeColors.h"
#include "engine/core/SceneObject.h"
#include "framework/extensions/MeshExtension.h"

namespace palisk {

class vLighterData;
struct vLighterLayerData;

/// The four kinds of bake. Each fills one intensity a vertex; rays see only what is on the bake layer.
class vLighter {
public:
    enum class LayerTypes { AmbientOcclusion, SkyLight, Lighting, PointLights };
    using BlendModes = BakeBlendModes;
    using AdjacencyTable = MeshExtension::AdjacencyTable;

    static constexpr int bakeLayer = MeshExtension::kBakeLayer;
    static constexpr int layerMask = 1 << bakeLayer;
    /// Set by tools. Without it, bake scripts remove themselves.
    static inline bool authoring = false;

    /// Gives a bake script to every object that shows a mesh.
    static void AddScripts(const vLighterData& aData);
    static void PurgeData(const vLighterData& aData);
    static void RemoveAll(const vLighterData& aData);

    using Bake = void(const Mesh& aMesh, const SceneObject& anObject, const vLighterLayerData& aLayer,
                      std::span<float> anIntensities);
    static Bake BakeAO, BakeSkylight, BakeLighting, BakeLightingPointLights;

    static void BlurVertexColors(const AdjacencyTable& aLookUpTable, float anAmount, std::span<Color> aColors);
    static void BlurIntensities(const AdjacencyTable& aLookUpTable, float anAmount, std::span<float> anIntensities);
    static AdjacencyTable GetAdjacentLookUp(const Mesh& aMesh) {
        return MeshExtension::BuildAdjacentVerticesTable(aMesh);
    }
};
REFLECT_ENUM(vLighter::LayerTypes, AmbientOcclusion, SkyLight, Lighting, PointLights);

/// One layer of a bake: an intensity for each vertex, shown between two colours and blended over the layers below.
struct vLighterLayerData {
    using SkyTypes = BakeSkyTypes;

    std::string id;
    std::string typeName = "Default Type Name";
    std::string layerName = "Default Layer Name";
    bool enabled = true;
    vLighter::LayerTypes type = vLighter::LayerTypes::AmbientOcclusion;
    vLighter::BlendModes blendMode = vLighter::BlendModes::Multiply;
    int blurIterations = 0;
    float blurAmount = 1;
    Color color1 = kWhite;  // at intensity 1
    Color color2 = kBlack;  // at intensity 0

    SkyTypes skyType = SkyTypes::Dome;
    int sampleLevel = 2;
    int amountOfSamples = 0;
    float aoMaxRange = 1.5f;  // metres
    float aoIntensity = 2;
    std::vector<Vec3> samples;

    bool useMainLight = true;
    Ref<SceneObject> light;  // shines along its z axis; straight down without one
    bool bakeShadows = true;
    float shadowIntensity = 1;

    /// Resets the layer to the usual settings of a kind.
    void SetAs(vLighter::LayerTypes aType);
    void StoreSamples();
    void CheckID() {}
};
REFLECT(vLighterLayerData, id, typeName, layerName, enabled, type, blendMode, blurIterations, blurAmount, color1,
        color2, skyType, sampleLevel, amountOfSamples, aoMaxRange, aoIntensity, samples, useMainLight, bakeShadows,
        shadowIntensity);

/// Something in the scene that keeps a table made from baked colours.
class BakeListener {
public:
    virtual ~BakeListener() = default;
    /// Called at the end of a full bake.
    virtual void Store() = 0;
};

/// The layers of a bake, lowest first. Its operations act on every bake script of the scene.
class vLighterData : public Asset {
public:
    enum class UpdateTypes { Enabled, BlendMode, Colors, Removed, Changed };

    bool isLockedToScene = false;
    std::string sceneName;
    bool includeInactiveMeshRenderers = false;
    bool removeColorStreams = true;
    Color baseColor = kWhite;
    std::vector<vLighterLayerData> layers;

    void Bake();
    void BakeLayer(int anIndex);
    void BlurLayer(int anIndex) const;
    void UpdateData(UpdateTypes aType) const;
    void UpdateData(UpdateTypes aType, int anIndex) const;
    void RemoveLayer(std::string_view anID) const;
    void ReorderLayer(int anOldIndex, int aNewIndex) const;
    void AssignColors() const;

private:
    void StoreMissingSamples();
};

}  // namespace palisk
