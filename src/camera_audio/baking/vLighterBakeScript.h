#pragma once

#include "camera_audio/baking/vLighter.h"
#include "engine/core/Component.h"

namespace palisk {

class Collider;

/// What one layer came to on one mesh.
struct vLighterColorData {
    std::string layerName;
    bool enabled;
    std::string id;
    std::vector<Color> colors;
    vLighter::LayerTypes type;
    vLighter::BlendModes blendMode;
    int vertexCount;
    std::vector<float> sourceIntensities;  // as baked
    std::vector<float> intensities;        // after the blur

    vLighterColorData(const Mesh& aMesh, const SceneObject& anObject, const vLighterLayerData& aLayer,
                      const vLighter::AdjacencyTable& aLookUp);
    /// From the baked intensities again; recolours too.
    void Blur(const vLighterLayerData& aLayer, const vLighter::AdjacencyTable& aLookUp);
    void Recolor(const vLighterLayerData& aLayer);
    void BlurColors(const vLighterLayerData& aLayer, const vLighter::AdjacencyTable& aLookUp);
};

/// Shows baked colours on its object's renderer without touching the mesh. They are kept halved, so that a bake can
/// brighten as well as darken.
class vLighterColorStream : public Component {
public:
    std::vector<Color> _colors;

    void SetColors(std::vector<Color> aColors);
    /// The stream now on the renderer; null without a mesh.
    std::shared_ptr<Mesh> Apply();

private:
    void OnCreate() override;
    void OnDestroy() override;
};

/// Holds the baked layers of its object's mesh.
class vLighterBakeScript : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    Ref<vLighterColorStream> colorStream;
    vLighter::AdjacencyTable adjacentLookUp;
    bool recieve = true;
    bool contribute = true;  // casts occlusion and shadow
    std::vector<vLighterColorData> colorData;

    static std::vector<Ref<vLighterBakeScript>> All() {
        return SceneObject::FindComponentsInScene<vLighterBakeScript>();
    }

    /// Notes which colliders at and below the object are on. Every script does this before any prepares.
    void RecordColliders();
    /// Swaps those colliders for one of the mesh, on the bake layer.
    void Prepare();
    void Restore();

    void BakeAll(const vLighterData& aData);
    /// Throws when the layers below it have not been baked.
    void BakeLayer(const vLighterData& aData, int anIndex);
    void BlurLayer(const vLighterData& aData, int anIndex);
    void UpdateData(const vLighterData& aData, vLighterData::UpdateTypes aType, int anIndex);
    void RemoveLayer(const vLighterData& aData, std::string_view anID);
    void ReorderLayer(const vLighterData& aData, int anOldIndex, int aNewIndex);
    void AssignColors(Color aBaseColor);

private:
    void OnCreate() override;

    Ref<Collider> meshCollider;
    std::vector<Ref<Collider>> enabledColliders;
    int sourceLayer = 0;
};

}  // namespace palisk
