/*
 * Loads scene bundles from an address or a file and offers a bundle's first scene under its file
 * name. Download, Load and FakeLoad run as coroutines and take `state` through Preparing,
 * Downloading and Done. The two real loads share Follow, which polls the request once a frame, and
 * then MakeCurrent, which swaps the bundles. The new bundle becomes current only after Follow has
 * finished, so Done alone does not mean that its scene is on offer.
 */
#include "framework/flow/AssetBundles.h"

#include <set>

#include "engine/assets/BundleRequest.h"
#include "engine/assets/Files.h"
#include "engine/assets/SceneBundle.h"
#include "engine/assets/Scenes.h"
#include "engine/render/Environment.h"
#include "engine/render/Renderer.h"
#include "framework/game/Game.h"

namespace palisk {
namespace {

constexpr float kFakeLoadSeconds = 1;

std::string SceneNameOf(const std::string& scenePath) { return Files::Path(scenePath).stem(); }

void Begin() {
    AssetBundles::OnLoadStarted();
    AssetBundles::state = AssetBundles::States::Downloading;
}

// Reports 1 itself, because the loop in Follow ends without reporting the finished poll. `state`
// changes last, so it is still Downloading while OnLoadEnded runs.
void Finish() {
    AssetBundles::OnProgress(1);
    AssetBundles::OnLoadEnded();
    AssetBundles::state = AssetBundles::States::Done;
}

}  // namespace

REGISTER_MANAGER(AssetBundles, version, host);

void AssetBundles::OnManagerCreate() {
    loadSceneDirectly = Application::isEditor && Game::helpers.loadScenesDirectly;
    BundleRequest::ClearCache();
}

// Uses the name as given; the callers here put it in lower case first. `host` matters only to a
// web player, which falls back on the application's data folder when it is empty.
std::string AssetBundles::GetFullPath(std::string_view name) const {
    if (Game::platform.IsWebPlayer()) {
        return fmt::format("{}/Build/AssetBundles/{}", host.empty() ? Files::ApplicationData().string() : host, name);
    }
    if (Game::platform.IsPlayer(GamePlatformData::SupportedPlatforms::Android)) return Files::StreamingAssets() / name;
    return Files::ApplicationData() / "AssetBundles" / name;
}

// The request lives in the caller's coroutine, which awaits this one and so keeps the pointer
// valid across frames. The end of the routine means that the request is over, not that it
// succeeded.
Routine AssetBundles::Follow(BundleRequest* request) {
    Begin();
    while (!request->Poll()) {
        OnProgress(request->Progress());
        co_await NextFrame();
    }
    Finish();
}

Routine AssetBundles::Download(std::string name) {
    state = States::Preparing;
    BundleRequest request = BundleRequest::FromAddress(GetFullPath(ToLower(name)), version);
    co_await Follow(&request);
    // Leaving here keeps the previous bundle and its scenes.
    if (!request.Error().empty()) {
        Debug::LogError("[AssetBundles] Download(). {}", request.Error());
        co_return;
    }
    MakeCurrent(request.Bundle());
    if (!currentAssetBundle)
        Debug::LogError("[AssetBundles] Download(). Failed to load AssetBundle. Bundle was {}", name);
}

Routine AssetBundles::Load(std::string name) {
    state = States::Preparing;
    BundleRequest request = BundleRequest::FromFile(GetFullPath(ToLower(name)));
    co_await Follow(&request);
    MakeCurrent(request.Bundle());
    if (!currentAssetBundle) Debug::Log("[AssetBundles] Load(). Failed to load AssetBundle. Bundle was {}", name);
}

// Goes through the same states and events as a real load but leaves the current bundle alone. A
// quarter of a second in, it reports 0.25.
Routine AssetBundles::FakeLoad() {
    state = States::Preparing;
    Begin();
    for (float elapsed = 0; elapsed < kFakeLoadSeconds;) {
        Time::CountUp(elapsed, kFakeLoadSeconds, Time::RealDelta());
        OnProgress(elapsed / kFakeLoadSeconds);
        co_await NextFrame();
    }
    Finish();
}

void AssetBundles::MakeCurrent(std::shared_ptr<SceneBundle> bundle) {
    // The old scenes are withdrawn before the swap, because their paths come from the old bundle.
    if (currentAssetBundle) {
        for (const std::string& path : currentAssetBundle->ScenePaths()) Scenes::Withdraw(SceneNameOf(path));
    }
    currentAssetBundle = std::move(bundle);
    // Has to follow the swap, as it reads the current bundle. After a swap to nullptr the path is
    // empty and nothing is offered.
    const std::string path = GetSceneFromAssetBundle();
    if (path.empty()) return;
    if (auto scene = Json::Parse(currentAssetBundle->Read(path))) Scenes::Offer(SceneNameOf(path), *std::move(scene));
}

// Quiet when there is no bundle; a bundle without scenes logs an error.
std::string AssetBundles::GetSceneFromAssetBundle() {
    if (!Instance() || !Instance()->currentAssetBundle) return {};
    const std::vector<std::string> paths = Instance()->currentAssetBundle->ScenePaths();
    if (!paths.empty()) return paths.front();
    Debug::LogError("[AssetBundles] GetSceneFromAssetBundle(). No scenes in current asset bundle");
    return {};
}

bool AssetBundles::HoldsScene(std::string_view sceneName) const {
    return currentAssetBundle && SceneNameOf(GetSceneFromAssetBundle()) == sceneName;
}

bool AssetBundles::ShipsAsBundle(std::string_view sceneName) const {
    // With a host set, any name counts as bundled and no file is looked for.
    return !host.empty() || std::filesystem::exists(GetFullPath(ToLower(sceneName)));
}

void AssetBundles::ReloadShadersInScene() {
    if (Ensure().loadSceneDirectly) return;
    Debug::LogWarning(
        "[AssetBundles] ReloadShadersInScene(). We're loading a scene form an assetbundle in editor. We need to reload "
        "the shaders since assetbundle shaders are compiled for a specific platform.");
    // A set, so that a material shared by several renderers is reloaded once. The sky is added by
    // itself, as it comes from the environment and not from a renderer.
    std::set<std::shared_ptr<Material>> materials{Environment::Current().sky};
    for (const Ref<Renderer>& renderer : SceneObject::FindComponentsInScene<Renderer>()) {
        materials.insert(renderer->SharedMaterials().begin(), renderer->SharedMaterials().end());
    }
    // The loop below dereferences each entry, so an empty sky or material slot must go.
    materials.erase(nullptr);
    for (const auto& material : materials) material->SetShader(std::string(material->ShaderName()));
}

void AssetBundles::Unload() {
    if (!Instance() || !Instance()->currentAssetBundle) return;
    // Logged before the swap, while the bundle is still there to give its name.
    Debug::LogWarning("[AssetBundles] Unload(). Unloading currentAssetBundle. AssetBundle was {}",
                      Instance()->currentAssetBundle->Name());
    Instance()->MakeCurrent(nullptr);
}

}  // namespace palisk
