/*
 * Writes a scene's bake to disk and puts it back on when the scene loads. The layered baker stores
 * finished colours for each object, while the simple baker stores the preset's name here and its
 * intensities in a second file. ApplyBake, hooked to scene loading, tells the two apart by whether
 * a preset is named.
 */
#include "camera_audio/baking/SceneBake.h"

#include "camera_audio/baking/VertexLighter.h"
#include "camera_audio/baking/vLighterBakeScript.h"
#include "engine/assets/Files.h"
#include "engine/assets/Scenes.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "framework/save/SaveFiles.h"

namespace palisk {

struct BakedStream {
    std::string object;  // its path
    Vec3 position;
    std::vector<Color> colors;
};
REFLECT(BakedStream, object, position, colors);

struct BakedScene {
    std::vector<BakedStream> streams;
    std::string preset;  // of the simple baker, whose own file lies beside this one
};
REFLECT(BakedScene, streams, preset);

namespace SceneBake {
namespace {

Files::Path FileOf(std::string_view ending) {
    // Keyed by the current scene, so a new bake of the same scene replaces the old one.
    return Files::ApplicationData() / "Bakes" / fmt::format("{}{}", Scenes::Current(), ending);
}

Files::Path SceneFile() { return FileOf(".dat"); }
Files::Path IntensityFile() { return FileOf(".intensities.dat"); }

Files::Path Write(const BakedScene& baked) {
    if (!Utils::Save(SceneFile(), baked)) throw std::runtime_error("cannot write " + SceneFile().string());
    return SceneFile();
}

void ApplyStreams(const std::vector<BakedStream>& streams) {
    for (const auto& renderer : SceneObject::FindComponentsInScene<MeshRenderer>(Search::All)) {
        const Ref<SceneObject> object = renderer->Object();
        const auto baked = std::ranges::find_if(streams, [&](const BakedStream& each) {
            // Siblings can share a path, so the position has to match too. It is compared without
            // a tolerance: an object that has moved gets no colours.
            return each.position == object->Position() && each.object == object->Path();
        });
        if (baked == streams.end()) continue;
        const Ref<vLighterColorStream> stream = object->GetOrAddComponent<vLighterColorStream>();
        stream->_colors = baked->colors;
        stream->Apply();
    }
}

void ApplyBake(const std::string&) {
    std::error_code error;
    // The error code keeps a failed look at the disk from throwing; it then counts as no file.
    if (vLighter::authoring || !Files::HasDataFolder() || !std::filesystem::exists(SceneFile(), error)) return;
    try {
        const auto baked = Utils::Load<BakedScene>(SceneFile());
        ApplyStreams(baked.streams);
        if (baked.preset.empty()) return;
        // The preset has to be set first, since loading the intensities colours the objects with
        // the current one.
        VertexLighter::Set(baked.preset);
        VertexLighter::LoadVertexColors(IntensityFile());
    } catch (const DataError&) {
        Utils::SetAside(SceneFile());  // the scene plays without its bake
    }
}

// The comma expression hooks the handler up during start-up and leaves true as the value.
PALISK_AT_START = (Scenes::OnLoaded.Add(ApplyBake), true);

}  // namespace

Files::Path WithLayers(vLighterData& layers) {
    for (vLighterLayerData& layer : layers.layers) {
        // Without a sun the layer keeps the light it had.
        if (layer.useMainLight && Light::Sun()) layer.light = Light::Sun()->Object();
    }
    vLighter::AddScripts(layers);
    layers.Bake();

    BakedScene baked;
    for (const auto& script : vLighterBakeScript::All()) {
        baked.streams.push_back({script->Object()->Path(), script->Object()->Position(), script->colorStream->_colors});
    }
    return Write(baked);
}

Files::Path WithPreset(std::string_view preset) {
    VertexLighter::Set(preset);
    VertexLighter::Bake();
    // Written before the scene file, so that a failure here leaves no new scene file naming a
    // preset without its intensities.
    if (!VertexLighter::SaveVertexColors(IntensityFile()))
        throw std::runtime_error("cannot write " + IntensityFile().string());
    return Write({.preset = std::string(preset)});
}

}  // namespace SceneBake
}  // namespace palisk
