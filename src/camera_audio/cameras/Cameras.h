#pragma once

#include "camera_audio/cameras/CameraScript.h"
#include "framework/database/GameDataObject.h"
#include "framework/managers/Manager.h"
#include "framework/settings/GraphicsData.h"

namespace palisk {

/// The resource "CamerasData": the presets, and each mode's settings under the names that presets give.
class CamerasData : public GameDataObject {
public:
    std::vector<CameraData> cameraData;
    std::vector<CameraFollowData> cameraFollowData;
    std::vector<CameraLookAtData> cameraLookAtData;
    std::vector<CameraMimicData> cameraMimicData;
    std::vector<CameraFreeData> cameraFreeData;
    std::vector<CameraCarData> cameraCarData;
    std::vector<CameraCarRaceData> cameraCarRaceData;
    std::vector<CameraSniperData> cameraSniperData;
    std::vector<CameraMouseData> cameraMouseData;
};

/// Makes a scene's cameras, applies presets to them and shakes them.
///
/// The first camera made is the current one until it is destroyed. An operation that is given no camera acts on the
/// current one, and does nothing when there is none.
class Cameras : public Manager<Cameras> {
public:
    using States = CameraStates;
    using Handle = Ref<CameraScript>;

    static constexpr float DURATION_MULTIPLIER = 0.7f;
    static constexpr float RANGE_MULTIPLIER = 3;
    static constexpr float POWER_MULTIPLIER = 3;

    static inline bool isFreeActive = false;

    /// Without a name it is "Camera" and its number.
    static Handle Create(std::string_view aName = {});
    static void Register(Handle aCamera);
    static void DeRegister(Handle aCamera);

    static Handle CurrentCameraScript();
    static void SetCurrentCameraScript(Handle aCamera);
    static std::shared_ptr<CameraData> CurrentCameraData();
    /// The current camera's render camera.
    static Ref<Camera> Current();
    /// In the order of their making.
    static std::vector<Handle> AllCameras();

    /// A copy of the named record.
    template <class T>
    static std::shared_ptr<T> GetData(std::string_view aName) {
        return Ensure().data->Get<T>(aName, false);
    }

    /// Applies a preset, aims the camera at the target and snaps it into place.
    static void UpdateSettings(Handle aCamera, std::shared_ptr<CameraData> aPreset, Ref<SceneObject> aTarget = {});
    static void UpdateSettings(Handle aCamera, std::string_view aPreset, Ref<SceneObject> aTarget = {});
    static void UpdateSettings(std::shared_ptr<CameraData> aPreset, Ref<SceneObject> aTarget = {});
    static void UpdateSettings(std::string_view aPreset, Ref<SceneObject> aTarget = {});

    /// Sets a field of the preset or, failing that, of its mode's record. Throws when the field is of another type.
    template <class T>
    static void UpdateSetting(std::string_view aField, const T& aValue, Handle aCamera = CurrentCameraScript()) {
        WriteSetting(aField, ValueOf(aValue), aCamera);
    }
    /// Reads a field of the preset or, in the follow mode only, of the follow record.
    template <class T>
    static std::optional<T> GetSetting(std::string_view aField, Handle aCamera = CurrentCameraScript()) {
        const T* value = FindSetting(aField, aCamera, true).template As<T>();
        return value ? std::optional(*value) : std::nullopt;
    }

    /// These switch both the behaviour and the render camera.
    static void Enable(Handle aCamera = CurrentCameraScript());
    static void Disable(Handle aCamera = CurrentCameraScript());
    static void EnableAll();
    static void DisableAll();

    /// Shakes every camera in reach, the less the farther it is. See CameraShakeData for a zero direction.
    static void AddShake(Vec3 aPosition, float aDuration, Vec3 aDirection, float aPower, float aMaxDistance);
    static void AddShake(const CameraShakeData& aShake, Vec3 aPosition, Vec3 aDirection);

    /// Infinite without a camera.
    static float GetDistance(Vec3 aPosition, Handle aCamera = CurrentCameraScript());
    static bool InView(Vec3 aPosition, Handle aCamera = CurrentCameraScript());
    static void SetLayerCullDistances(Handle aCamera = CurrentCameraScript(), float aMultiplier = 5);
    static bool IsStillFreeActive();

    /// Without a camera, of all of them.
    static void SetPostProcessing(bool aState, Handle aCamera = {});
    static void SetImageEffects(Handle aCamera, GraphicsData::Level aLevel);
    static void SetAmbientOcclusion(Handle aCamera, GraphicsData::Level aLevel);
    static void SetMotionBlur(Handle aCamera, GraphicsData::Level aLevel);
    static void SetImageEffects(GraphicsData::Level aLevel) { SetImageEffects(CurrentCameraScript(), aLevel); }
    static void SetAmbientOcclusion(GraphicsData::Level aLevel) { SetAmbientOcclusion(CurrentCameraScript(), aLevel); }
    static void SetMotionBlur(GraphicsData::Level aLevel) { SetMotionBlur(CurrentCameraScript(), aLevel); }
    static bool IsDepthOfFieldEnabled(Handle aCamera = CurrentCameraScript());
    static void SetDepthOfField(Handle aCamera, bool aState);
    static void SetDepthOfField(bool aState) { SetDepthOfField(CurrentCameraScript(), aState); }

private:
    void OnManagerCreate() override;
    void OnManagerDestroy() override { isFreeActive = false; }

    static Value FindSetting(std::string_view field, Handle camera, bool followOnly);
    static void WriteSetting(std::string_view field, Value value, Handle camera);

    Handle currentCameraScript;
    std::vector<Handle> allCameras;
    std::shared_ptr<CamerasData> data;
};

}  // namespace palisk
