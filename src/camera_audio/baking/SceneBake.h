// Bakes the loaded scene into a colour file under "Bakes" in the application data folder. Whenever that scene is
// loaded afterwards, the file is applied.
#pragma once

#include <filesystem>

namespace palisk {

class vLighterData;

namespace SceneBake {

// Each gives the file that it wrote, or throws.

/// Every mesh, with the layered baker. Layers that use the main light get the scene's sun.
std::filesystem::path WithLayers(vLighterData& layers);
/// The objects that carry a VertexColorDataScript, with the simple baker.
std::filesystem::path WithPreset(std::string_view preset);

}  // namespace SceneBake
}  // namespace palisk
