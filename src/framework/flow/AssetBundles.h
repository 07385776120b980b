#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

class BundleRequest;
class SceneBundle;

/// Obtains the bundle of a scene that ships as one, and reports the progress. One bundle is current at a time, and
/// its scene can be loaded by name while it is.
class AssetBundles : public Manager<AssetBundles, Lifetime::Run> {
public:
    enum class States { Preparing, Downloading, Done };
    using LoadState = Event<>;
    using LoadProgress = Event<float>;

    static inline States state = States::Preparing;
    static inline LoadState OnLoadStarted;
    static inline LoadProgress OnProgress;  // 0..1
    static inline LoadState OnLoadEnded;

    std::shared_ptr<SceneBundle> currentAssetBundle;
    bool loadSceneDirectly = false;  // editor only
    std::uint32_t version = 24;
    std::string host;  // "http://..." of a web build's data folder; empty for the local one

    /// By web request, and from a file. A failure is logged and leaves no new bundle.
    Routine Download(std::string name);
    Routine Load(std::string name);
    /// Report a second of progress and load nothing.
    static Routine FakeLoad();
    static Routine FakeDownload() { return FakeLoad(); }

    std::string GetFullPath(std::string_view name) const;
    /// The path of the current bundle's scene; empty without one.
    static std::string GetSceneFromAssetBundle();
    bool HoldsScene(std::string_view sceneName) const;
    bool ShipsAsBundle(std::string_view sceneName) const;
    static void Unload();
    /// Editor only: has every material of a scene that came from a bundle look its shader up again.
    static void ReloadShadersInScene();

private:
    static Routine Follow(BundleRequest* request);
    void MakeCurrent(std::shared_ptr<SceneBundle> bundle);

    void OnManagerCreate() override;
    void OnManagerDestroy() override { MakeCurrent(nullptr); }
};

}  // namespace palisk
