/*
 * Replaces the running scene, either inside LoadNow or through requests that ServeRequest takes up
 * in the End phase. Fetch reads the scene's JSON when it is asked for, so a missing scene is known
 * at once and a later Withdraw does not touch a waiting request. Both ways meet in Replace, which
 * raises OnLoaded last.
 */
#include "engine/assets/Scenes.h"

#include <malloc.h>

#include "engine/assets/Files.h"
#include "engine/assets/ObjectTree.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Unloading.h"
#include "engine/core/Clock.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace palisk::Scenes {
namespace {

constexpr float kReadyToActivate = 0.9f;

using Document = std::shared_ptr<const Json>;

struct Request {
    std::shared_ptr<SceneLoad> load;
    Document scene;
    int frame;
};

std::map<std::string, Document, std::less<>> offered;
std::vector<Request> requests;
std::string current;
bool justReplaced = false;

std::optional<Files::Path> FileOf(std::string_view name) {
    return Resources::Locate(fmt::format("Scenes/{}.json", name));
}

Document Fetch(std::string_view name) {
    // An offered scene hides a resource of the same name.
    if (const auto found = offered.find(name); found != offered.end()) return found->second;
    if (const auto file = FileOf(name)) {
        if (auto json = Json::Parse(Files::Read(*file).value_or(""))) return std::make_shared<Json>(*std::move(json));
    }
    Log::Missing("resource", fmt::format("Scenes/{}", name));
    return nullptr;
}

void Replace(std::string name, const Json& scene) {
    World::DestroyScene(false);
    // Set before the spawn, so that the new objects' hooks already see the new name.
    current = name;
    justReplaced = true;
    Clock::MarkSceneLoad();
    ObjectTree::SpawnScene(scene);
    OnLoaded(name);
}

void ServeRequest() {
    // A frame late: the former scene holds its models until its memory has been swept.
    if (std::exchange(justReplaced, false)) Resources::UnloadUnused();
    // A request made in frame 10 is passed over at the end of 10 and served at the end of 11. Only
    // the front one is looked at, so a load that may not activate yet holds up those behind it.
    if (requests.empty() || requests.front().frame == Time::FrameCount()) return;
    // A copy, because the entry is erased below while its scene is still needed, and hooks may add
    // requests during Replace.
    const Request request = requests.front();
    request.load->progress = kReadyToActivate;
    if (!request.load->allowActivation) return;
    requests.erase(requests.begin());
    request.load->progress = 1;
    request.load->done = true;
    // Reloading the current scene skips this, so its models stay loaded for the new objects.
    if (request.load->scene != current) {
        // The two sceneries are never in memory together. No hook is running here, so sweeping is safe.
        World::DestroyScene(false);
        World::Sweep();
        Resources::UnloadUnused();
        malloc_trim(0);
    }
    Replace(request.load->scene, *request.scene);
}

}  // namespace

REGISTER_PHASE(End, 0, ServeRequest);

Event<const std::string&> OnLoaded;

bool Exists(std::string_view name) { return offered.contains(name) || FileOf(name); }

bool LoadNow(std::string_view name) {
    const Document scene = Fetch(name);
    if (scene) Replace(std::string(name), *scene);
    return scene != nullptr;
}

std::shared_ptr<SceneLoad> Load(std::string_view name) {
    const Document scene = Fetch(name);
    if (!scene) return nullptr;
    requests.push_back({std::make_shared<SceneLoad>(SceneLoad{std::string(name)}), scene, Time::FrameCount()});
    return requests.back().load;
}

const std::string& Current() { return current; }
void Offer(std::string name, Json scene) { offered[std::move(name)] = std::make_shared<Json>(std::move(scene)); }
void Withdraw(std::string_view name) { offered.erase(std::string(name)); }

}  // namespace palisk::Scenes
