// Bakes light into a scene's vertex colours. The game applies the result whenever it loads that scene.
#include <CLI/CLI.hpp>

#include "camera_audio/baking/SceneBake.h"
#include "camera_audio/baking/vLighter.h"
#include "engine/assets/Files.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Scenes.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"

// Returns 1 when an exception is caught or a fault was logged, and whatever CLI11 gives when it
// rejects the arguments.
int main(int argc, char** argv) {
    using namespace palisk;
    std::string scene, title = "sniper", layers = "Data/VertexBake/Layers", preset;
    Files::Path dataFolder = Files::UsualDataFolder();

    CLI::App command("Bakes light into a scene's vertex colours.");
    command.add_option("scene", scene)->required();
    command.add_option("--title", title)->capture_default_str();
    command.add_option("--layers", layers, "The layered baker's asset")->capture_default_str();
    command.add_option("--preset", preset, "Use the simple baker, with this preset (DefaultAmbient)");
    command.add_option("--data-dir", dataFolder, "The game's data folder, where the result goes");
    CLI11_PARSE(command, argc, argv);

    try {
        Log::SetEcho(true);
        vLighter::authoring = true;
        if (!Files::UseTitle(title, dataFolder)) throw std::runtime_error("cannot write to " + dataFolder.string());
        // A clone, so that baking leaves the loaded asset alone. It must exist even with --preset,
        // since the check below comes before the choice of baker.
        const auto asset = CloneAsset(Resources::Load<vLighterData>(layers));
        if (!asset || !Scenes::LoadNow(scene)) throw std::runtime_error("no such scene or layer asset");
        // Without a preset the layered baker runs; --preset DefaultAmbient picks the simple one.
        fmt::print("Wrote {}\n",
                   (preset.empty() ? SceneBake::WithLayers(*asset) : SceneBake::WithPreset(preset)).string());
        Frame::Reset();
        // As an exit code this is 0 or 1. One logged fault makes the command fail although its
        // result has been written.
        return Log::FaultCount() > 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "bake: {}\n", error.what());
        return 1;
    }
}
