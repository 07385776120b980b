/*
 * Draws the main camera off screen at the sizes of a list and writes the results as PNG files. The
 * public calls turn a mode into such a list, either one record of the screen's size or a cloned
 * asset, and run Capture on it. Capture holds a Freeze while it works and calls Render for each
 * size; both change outside state through Override objects, so that leaving the scope early
 * restores it too. The shared flag isBusy lets one capture run at a time.
 */
#include "framework/capture/zScreenCapture.h"

#include "camera_audio/cameras/Cameras.h"
#include "engine/assets/Files.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DevGui.h"
#include "framework/game/Game.h"
#include "framework/utils/Folders.h"

namespace palisk {
namespace {

using Modes = zScreenCapture::Modes;

constexpr int kSamples = 8;
constexpr float kShowModeSeconds = 1;
constexpr Rect kModeBox{0, 0, 128, 20};
constexpr std::string_view kRescalerClass = "CameraRescaleScript";

/// Sets a value, and puts the old one back at the end of the scope.
template <class T>
class Override {
public:
    Override(T& value, T replacement) : value(value), original(std::exchange(value, std::move(replacement))) {}
    // A copy would put the old value back a second time.
    Override(const Override&) = delete;
    ~Override() { value = std::move(original); }

private:
    T& value;
    T original;
};

/// Holds the game still, and the camera at full size, for as long as it lives: also a capture that fails lets go.
class Freeze {
public:
    explicit Freeze(Ref<SceneObject> cameraObject) {
        // With a free camera in use, the time scale and the pause flags are left alone. The
        // optionals then stay empty, which tells the destructor that there is nothing to restore.
        if (!IsFreeCameraInUse()) {
            timeScale = Time::Scale();
            Time::SetScale(0);
            paused.emplace(Game::state.paused, true);
            frozen.emplace(Game::state.frozen, true);
        }
        if (const Ref<Component> rescaler = cameraObject->GetComponent(kRescalerClass)) {
            // It has to be gone at once: without a canvas the first picture is rendered with no
            // wait in between.
            rescaler->DestroyComponentNow();
            rescaled = cameraObject;
        }
    }

    // This body runs first and the members follow in reverse order, so isBusy is released last.
    // The camera's object may have been destroyed during a wait, hence the check before it gets a
    // rescaler again.
    ~Freeze() {
        if (timeScale) Time::SetScale(*timeScale);
        if (rescaled && !rescaled->IsPendingDestruction()) rescaled->AddComponent(kRescalerClass);
    }

private:
    static bool IsFreeCameraInUse() {
        const auto preset = Cameras::CurrentCameraData();
        return preset && preset->state == CameraStates::Free;
    }

    Override<bool> busy{zScreenCapture::isBusy, true};
    std::optional<float> timeScale;
    std::optional<Override<bool>> paused;
    std::optional<Override<bool>> frozen;
    Ref<SceneObject> rescaled;
};

/// The camera's whole view at any size. A canvas in camera mode lays itself out over whatever the camera draws into.
std::shared_ptr<Texture> Render(Camera& camera, Ref<Canvas> canvas, int width, int height) {
    const Override target(camera.target, Texture::CreateTarget(width, height, kSamples));
    const Override rect(camera.rect, Rect{0, 0, 1, 1});
    const Override multisampling(camera.allowMultisampling, true);
    std::optional<Override<Canvas::RenderMode>> canvasMode;
    std::optional<Override<Ref<Camera>>> canvasCamera;
    if (canvas) {
        canvasMode.emplace(canvas->renderMode, Canvas::RenderMode::Camera);
        canvasCamera.emplace(canvas->camera, &camera);
    }
    camera.Render();
    // The picture is read before the overrides end; after that, camera.target is the old target
    // again.
    return camera.target->ReadBack();
}

std::shared_ptr<MultipleScreenShotData> LoadSet(Modes mode, const std::string& path) {
    // UpdatePaths and Capture write into the records, so they get a clone and the loaded asset
    // keeps its values.
    const auto set = CloneAsset(Resources::Load<MultipleScreenShotData>(path));
    if (set) set->UpdatePaths(mode, true);
    return set;
}

}  // namespace

REGISTER_MANAGER(zScreenCapture);
REGISTER_STATIC(zScreenCapture, TakeScreenShot, TakeCurrentModeScreenShot);

void zScreenCapture::TakeCurrentModeScreenShot() {
    if (currentMode == Modes::AllMobile) {
        Ensure().Run(TakeAllMobileScreenShots());
    } else {
        TakeScreenShots(currentMode);
    }
}

// AllMobile does nothing here, since it needs two lists in turn; TakeAllMobileScreenShots deals
// with it.
void zScreenCapture::TakeScreenShots(Modes mode, const std::string& assetFolder, const std::string& asset) {
    if (mode == Modes::Default) {
        ScreenShotData shot;
        shot.Initialize();
        Ensure().Run(Capture(MultipleScreenShotData::CreateInstance({shot})));
    } else if (mode != Modes::AllMobile) {
        Ensure().Run(Capture(LoadSet(mode, assetFolder + asset)));
    }
}

Routine zScreenCapture::TakeAllMobileScreenShots() {
    for (int i = 0; i < 2; ++i) {
        const Modes mode = i == 0 ? Modes::iOS : Modes::Android;
        const auto set = LoadSet(mode, "Data/" + ToString(mode));
        // Waiting lets the iOS capture finish and clear isBusy. Started side by side, the Android
        // one would be refused.
        co_await Capture(set);
    }
}

Routine zScreenCapture::Capture(std::shared_ptr<MultipleScreenShotData> set) {
    const Ref<Camera> camera = Camera::Main();
    if (isBusy || !camera || !set) {
        Debug::LogWarning("[zScreenCapture] No screenshot was taken: {}.", isBusy ? "another capture is running"
                                                                           : set  ? "there is no camera"
                                                                                  : "there is no list of sizes");
        co_return;
    }
    // Has to come after the test above, because it sets isBusy itself.
    const Freeze freeze(camera->Object());
    for (ScreenShotData& shot : set->screenShotData) {
        const Ref<Canvas> canvas = Canvas::All().empty() ? nullptr : Canvas::All().front();
        if (canvas) co_await EndOfFrame();
        // The camera may be gone after the wait. Returning here still lets the Freeze restore the
        // game.
        if (!camera) co_return;
        shot.fileName = GetFileName(shot.path, shot.Tag(), true);
        if (!Render(*camera, canvas, shot.width, shot.height)->WritePng(shot.path + shot.fileName, false)) {
            Debug::LogError("[zScreenCapture] Could not write {}{}.", shot.path, shot.fileName);
        }
    }
}

// For iOS and the tag "1024x768" the result ends in "/ScreenShots/iOS/1024x768/". Default and
// AllMobile add no folder of their own.
std::string zScreenCapture::GetScreenShotPath(Modes mode, std::string_view tag) {
    std::string path = Utils::GetParentFolder(Files::ApplicationData()).string() + "/ScreenShots/";
    if (mode == Modes::iOS || mode == Modes::Android) path += ToString(mode) + "/";
    path.append(tag).append("/");  // without a tag, two slashes: the mode's folder itself
    Utils::CheckAndCreateDirectory(path);
    return path;
}

// "Driver's Run" with the tag "1024x768" gives "Drivers Run 1024x768.png". Asking for a unique
// name has an effect only together with a folder to look in, and the extension is added after that
// step.
std::string zScreenCapture::GetFileName(std::string_view folder, std::string_view tag, bool unique) {
    std::string name = ReplaceAll(Game::details.name, "'", "");
    if (!tag.empty()) name.append(" ").append(tag);
    if (unique && !folder.empty()) name = Utils::GetUniqueCountedFileName(folder, name, 1);
    return name + ".png";
}

void zScreenCapture::OnFrame() {
    if (Input::GetKey(Key::LeftShift) && Input::GetKeyUp(Key::Tab)) {
        // Relies on consecutive enumerators, with Default first and AllMobile last.
        currentMode = currentMode == Modes::AllMobile ? Modes::Default : Modes(int(currentMode) + 1);
        showCurrentModeDuration = kShowModeSeconds;
    }
    if (showCurrentModeDuration <= 0) return;
    // Counted in real time, so that the label also goes away while the time scale is 0.
    showCurrentModeDuration -= Time::RealDelta();
    DevGui::Box(kModeBox, ToString(currentMode));
}

}  // namespace palisk
