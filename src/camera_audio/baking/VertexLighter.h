// The simple vertex light baker: one sky term and one shadow term, written over a mesh's own colours.
#pragma once

#include "camera_audio/baking/BakeColors.h"
#include "framework/extensions/MeshExtension.h"
#include "framework/managers/Manager.h"

namespace palisk {

/// A preset, kept as JSON text under "Data/VertexBake/".
struct VertexBakeData {
    using SkyTypes = BakeSkyTypes;
    enum class BlendModes { Multiply, Screen, Overlay };

    std::string name = "DefaultAmbient";
    bool bakeAO = true;  // the sky term
    SkyTypes skyType = SkyTypes::Dome;
    int sampleLevel = 2;
    int amountOfSamples = 0;
    std::string currentSampleReference;  // the set that `samples` holds
    std::vector<Vec3> samples;
    Color SkyColor = kWhite;
    bool bakeShadows = true;
    Color ShadowColor = kBlack;
    BlendModes blendMode = BlendModes::Multiply;
    int blurIterations = 0;
    float blurAmount = 1;
};
REFLECT_ENUM(VertexBakeData::BlendModes, Multiply, Screen, Overlay);
REFLECT(VertexBakeData, name, bakeAO, skyType, sampleLevel, amountOfSamples, currentSampleReference, samples, SkyColor,
        bakeShadows, ShadowColor, blendMode, blurIterations, blurAmount);

/// One object's bake, an entry for each vertex.
struct VertexColorData {
    std::vector<float> skyIntensity;
    std::vector<Color> skyLightColors;
    std::vector<float> shadowIntensity;
    std::vector<Color> shadowColors;

    void Initialize(const Mesh& aMesh);
    void Dispose() { *this = {}; }
};
REFLECT(VertexColorData, skyIntensity, skyLightColors, shadowIntensity, shadowColors);

/// Marks an object for this baker and holds its result.
class VertexColorDataScript : public Component {
public:
    VertexColorData vertexColorData;
    std::shared_ptr<Mesh> mesh;  // the object's own copy

    /// Once; also gives the object a mesh collider.
    void Initialize();
    /// On to the bake layer, and back.
    void Store();
    void Restore();

    void Bake(const VertexBakeData& aPreset);
    /// Measures both terms whatever the preset's switches say, and colours nothing.
    const VertexColorData& SaveBake(const VertexBakeData& aPreset);
    void CreateSkyLightColors(Color aColor);
    void CreateShadowColors(Color aColor);
    void AssignColors(const VertexBakeData& aPreset);

private:
    void OnFirstFrame() override { Initialize(); }
    void Measure(const VertexBakeData& preset, bool sky, bool shadows);

    int sourceLayer = 0;
};

class VertexLighter : public Manager<VertexLighter> {
public:
    /// Has Set bake anew instead of only recolouring.
    static inline bool bake = false;

    VertexBakeData vertexBakeData;

    static VertexBakeData New(std::string aName);
    static VertexBakeData Load(std::string_view aName);
    static void Set(std::string_view aName) { Set(Load(aName)); }
    static void Set(VertexBakeData aPreset);

    static void UpdateSkyColor();
    static void UpdateShadowColor();
    static void AssignColors();
    static void StoreSamples();
    static void Bake();
    static const MeshExtension::AdjacencyTable& GetAdjacentLookUp(const Mesh& aMesh);

    /// A colour file holds each object's intensities under its name and world position.
    static bool SaveVertexColors(const std::string& aPath);
    /// Colours the objects that have not moved, with the current preset.
    static void LoadVertexColors(const std::string& aPath);

private:
    std::map<std::pair<std::string, int>, MeshExtension::AdjacencyTable> storedAdjacentLookups;  // by path and size
};

}  // namespace palisk
