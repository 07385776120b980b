#pragma once

namespace palisk::Resources {

/// Frees the models and meshes that nothing holds; they are read again when next asked for. Every scene load does this,
/// or an evening's play would keep all the scenery that it has visited. Other assets are small, and stay.
void UnloadUnused();

}  // namespace palisk::Resources
