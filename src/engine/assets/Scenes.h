// Scene loading. A load destroys every root object that is not kept across scenes, creates the new scene's objects
// and then raises OnLoaded. Scenes come from the resources "Scenes/<name>", or from a bundle that offers them.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Json.h"

namespace palisk {

struct SceneLoad {
    std::string scene;
    float progress = 0;  // 0..1; holds at 0.9 while activation is not allowed
    bool allowActivation = true;
    bool done = false;
};

namespace Scenes {

bool Exists(std::string_view name);
/// Loads inside the call: for start-up, tools and tests. False, with a log line, when there is no such scene.
bool LoadNow(std::string_view name);
/// Loads at the end of the next frame. Null, with a log line, when there is no such scene.
std::shared_ptr<SceneLoad> Load(std::string_view name);
const std::string& Current();
extern Event<const std::string&> OnLoaded;

/// Makes a scene loadable by name until it is withdrawn.
void Offer(std::string name, Json scene);
void Withdraw(std::string_view name);

}  // namespace Scenes
}  // namespace palisk
