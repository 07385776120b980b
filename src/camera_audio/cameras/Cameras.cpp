/*
 * Keeps the list of cameras and the current one in a single manager instance, which the static
 * functions reach through `Instance()` or `Ensure()`. `Create` builds a camera from a template,
 * initializes it and then registers it; `UpdateSettings` later swaps its preset, rebuilds the mode
 * and snaps the camera into place. Single settings are found by field name, first in the preset
 * and then in the record of the active mode. Shakes are queued on each camera's preset, scaled by
 * distance, and the post effect setters write to the camera's effect component and its profile.
 */
#include "camera_audio/cameras/Cameras.h"

#include "engine/assets/Resources.h"
#include "framework/database/GameData.h"
#include "framework/game/Game.h"
#include "framework/resources/Loader.h"
#include "framework/settings/Settings.h"

namespace palisk {

REGISTER_MANAGER(Cameras);
REGISTER_CLASS(CamerasData, GameDataObject, cameraData, cameraFollowData, cameraLookAtData, cameraMimicData,
               cameraFreeData, cameraCarData, cameraCarRaceData, cameraSniperData, cameraMouseData);

REGISTER_DATA_LIST(CameraData, cameraData);
REGISTER_DATA_LIST(CameraFollowData, cameraFollowData);
REGISTER_DATA_LIST(CameraLookAtData, cameraLookAtData);
REGISTER_DATA_LIST(CameraMimicData, cameraMimicData);
REGISTER_DATA_LIST(CameraFreeData, cameraFreeData);
REGISTER_DATA_LIST(CameraCarData, cameraCarData);
REGISTER_DATA_LIST(CameraCarRaceData, cameraCarRaceData);
REGISTER_DATA_LIST(CameraMouseData, cameraMouseData);

namespace {

using Level = GraphicsData::Level;

// At the default multiplier of 5 these come to 750 and 1000 metres.
constexpr float kMiddleCullDistance = 150;  // metres, before the multiplier
constexpr float kFarCullDistance = 200;

void Switch(Ref<CameraScript> camera, bool on) {
    if (!camera) return;
    camera->SetEnabled(on);
    camera->cameraComponent->SetEnabled(on);
}

/// Empty unless the camera has post effects with a profile.
Ref<PostEffects> EffectsOf(Ref<CameraScript> camera) {
    // Requiring a profile here lets the callers write to it without a check of their own.
    const Ref<PostEffects> effects = camera ? camera->GetComponent<PostEffects>() : nullptr;
    return effects && effects->profile ? effects : nullptr;
}

/// Gives each camera in reach the shake that `make` builds from the camera's position and its share of the power.
template <class Make>
void Spread(Vec3 source, float duration, float reach, Make make) {
    // A zero reach must stop here, as the share below divides by it.
    if (!(duration > 0 && reach > 0)) return;
    for (const Ref<CameraScript>& camera : Cameras::AllCameras()) {
        const Vec3 position = camera->Object()->Position();
        // Falls linearly from 1 at the source to 0 at the reach: with a reach of 30, a camera 15
        // metres away gets 0.5.
        const float share = 1 - std::min(1.0f, Distance(position, source) / reach);
        if (!camera->cameraData->shake || share == 0) continue;

        const auto [shake, strength] = make(position, share);
        std::vector<CameraShakeData>& shakes = camera->cameraData->shakes;
        // An empty list takes the shake as a new entry; otherwise it can only replace the front
        // one, so shakes added here do not pile up. A running shake of power 2 at a quarter of its
        // time counts as 0.5, and a newcomer needs at least that strength.
        if (shakes.empty()) {
            shakes.push_back(shake);
        } else if (strength >= shakes.front().GetCurrentStrength()) {
            shakes.front() = shake;
        }
    }
}

}  // namespace

void Cameras::OnManagerCreate() {
    // The manager works on a clone, so changes to its records stay out of the loaded asset. If
    // there is nothing to clone, an empty set keeps `data` usable for `GetData`.
    data = CloneAsset(Resources::Load<CamerasData>("CamerasData"));
    if (!data) data = std::make_shared<CamerasData>();
}

Ref<CameraScript> Cameras::Create(std::string_view aName) {
    Debug::Log("[CameraManager] AddCamera(). Adding a new camera!");
    const Ref<SceneObject> object =
        Loader::LoadTemplate(Game::platform.isMobile ? "Cameras/MobileCamera_Prefab" : "Cameras/DefaultCamera_Prefab");
    object->SetParent(Ensure().Object());
    // Counted before this camera joins the list: the third one gets index 2, the name "Camera3",
    // id 3 and depth 2. The number comes from the cameras now in the list, not from a running
    // counter.
    const int index = int(AllCameras().size());
    object->name = aName.empty() ? fmt::format("Camera{}", index + 1) : std::string(aName);

    const auto preset = GameData::Get<CameraData>("Default", false);
    preset->id = index + 1;
    const Handle camera = object->AddComponent<CameraScript>();
    camera->Initialize(preset);
    camera->cameraComponent->depth = float(index);
    // The camera is passed explicitly because the default argument would mean the current camera,
    // which may be another one or none yet.
    SetLayerCullDistances(camera);
    SetPostProcessing(Settings::graphics.PostProcessing, camera);
    // Registration comes after `Initialize`, because code that walks the list reads `cameraData`
    // without checking it.
    Register(camera);
    return camera;
}

void Cameras::Register(Handle aCamera) {
    // The test must precede the insertion, as it looks for an empty list. Since `AllCameras` drops
    // dead handles, the first camera made after all others are gone becomes current too.
    if (AllCameras().empty()) Ensure().currentCameraScript = aCamera;
    Ensure().allCameras.push_back(aCamera);
}

void Cameras::DeRegister(Handle aCamera) {
    // Uses `Instance()` rather than `Ensure()`, so a camera that goes after the manager does not
    // bring a new manager to life.
    if (!Instance()) return;
    // No successor is chosen: the current camera stays null until one is set, or until one is
    // registered into an empty list.
    if (aCamera == CurrentCameraScript()) SetCurrentCameraScript(nullptr);
    std::erase(Instance()->allCameras, aCamera);
}

Ref<CameraScript> Cameras::CurrentCameraScript() { return Instance() ? Instance()->currentCameraScript : nullptr; }

void Cameras::SetCurrentCameraScript(Handle aCamera) {
    if (Instance()) Instance()->currentCameraScript = aCamera;
}

std::shared_ptr<CameraData> Cameras::CurrentCameraData() {
    return CurrentCameraScript() ? CurrentCameraScript()->cameraData : nullptr;
}

Ref<Camera> Cameras::Current() { return CurrentCameraScript() ? CurrentCameraScript()->cameraComponent : nullptr; }

std::vector<Ref<CameraScript>> Cameras::AllCameras() {
    if (!Instance()) return {};
    // Null handles are dropped before the list goes out, so callers can use the entries unchecked.
    // They get a copy, which lets them register or remove cameras while looping over it.
    std::erase(Instance()->allCameras, nullptr);
    return Instance()->allCameras;
}

// The camera keeps the very object passed as `aPreset` and writes its own id into it, so do not
// share one preset between cameras. It must not be null when there is a camera.
void Cameras::UpdateSettings(Handle aCamera, std::shared_ptr<CameraData> aPreset, Ref<SceneObject> aTarget) {
    if (!aCamera) return;
    Debug::Log("[Cameras] UpdateSettings to: {}", aPreset->name);
    // The id belongs to the camera, not to the preset, and has to be carried over before the old
    // data is replaced.
    aPreset->id = aCamera->cameraData->id;
    aCamera->cameraData = std::move(aPreset);
    aCamera->InitializeSettings();

    // The target is written after `InitializeSettings`, so that it lands in the settings now in
    // use. Without a target, the name in the settings is looked up in the scene; `GetSetting` sees
    // that name just in the preset itself or in the follow mode.
    if (aTarget) {
        UpdateSetting("targetName", aTarget->name, aCamera);
        UpdateSetting("target", aTarget, aCamera);
    } else if (const auto name = GetSetting<std::string>("targetName", aCamera); name && name != "None") {
        UpdateSetting("target", SceneObject::FindInScene(*name), aCamera);
    }
    // Comes last, so that the snap already uses the new target.
    aCamera->InstaSet();
}

void Cameras::UpdateSettings(Handle aCamera, std::string_view aPreset, Ref<SceneObject> aTarget) {
    // `GetData` makes a copy for each call, which satisfies the rule that cameras do not share a
    // preset.
    if (aCamera) UpdateSettings(aCamera, GetData<CameraData>(aPreset), aTarget);
}

void Cameras::UpdateSettings(std::shared_ptr<CameraData> aPreset, Ref<SceneObject> aTarget) {
    UpdateSettings(CurrentCameraScript(), std::move(aPreset), aTarget);
}

void Cameras::UpdateSettings(std::string_view aPreset, Ref<SceneObject> aTarget) {
    UpdateSettings(CurrentCameraScript(), aPreset, aTarget);
}

Value Cameras::FindSetting(std::string_view field, Handle camera, bool followOnly) {
    if (!camera) return {};
    // A field of the preset hides one of the same name in the mode's record. The result refers to
    // the live field, which is what lets `WriteSetting` write through it.
    if (const Value own = FindField(ValueOf(*camera->cameraData), field)) return own;
    const States state = camera->cameraData->state;
    // Reads stop here outside the follow mode, while writes go on: in the look-at mode "target"
    // can be set by name, yet reading it gives nothing.
    if (followOnly && state != States::Follow) return {};
    switch (state) {
        case States::Follow: return FindField(ValueOf(*camera->follow), field);
        case States::LookAt: return FindField(ValueOf(*camera->lookAt), field);
        case States::Mimic: return FindField(ValueOf(*camera->mimic), field);
        case States::Car: return FindField(ValueOf(*camera->car), field);
        case States::Sniper: return FindField(ValueOf(*camera->sniper), field);
        default: return {};
    }
}

void Cameras::WriteSetting(std::string_view field, Value value, Handle camera) {
    const Value setting = FindSetting(field, camera, false);
    // An unknown field, or no camera, is passed over silently; only a mismatch of types throws.
    if (!setting) return;
    // Types must match exactly, with no conversion: for a float field pass 60.0f, since 60 arrives
    // as an int and throws.
    if (setting.type != value.type) throw std::logic_error(fmt::format("wrong type for the camera's \"{}\"", field));
    CopyValue(value, setting);
}

void Cameras::Enable(Handle aCamera) { Switch(aCamera, true); }
void Cameras::Disable(Handle aCamera) { Switch(aCamera, false); }
void Cameras::EnableAll() { std::ranges::for_each(AllCameras(), Enable); }
void Cameras::DisableAll() { std::ranges::for_each(AllCameras(), Disable); }

void Cameras::AddShake(Vec3 aPosition, float aDuration, Vec3 aDirection, float aPower, float aMaxDistance) {
    Spread(aPosition, aDuration, aMaxDistance * RANGE_MULTIPLIER, [&](Vec3 camera, float share) {
        // With `aPower` 2 and a share of 0.5 this is 2 * 3 * 0.5 = 3. The same figure is returned
        // as the strength, because with a zero direction the constructor replaces the shake's own
        // power by a falloff between 0 and 1.
        const float power = aPower * POWER_MULTIPLIER * share;
        return std::pair(CameraShakeData(aPosition, 0, aDuration * DURATION_MULTIPLIER, aDirection, power, camera),
                         power);
    });
}

void Cameras::AddShake(const CameraShakeData& aShake, Vec3 aPosition, Vec3 aDirection) {
    // A prepared record brings its own reach and duration, so the three multipliers are not
    // applied.
    Spread(aPosition, aShake.duration, aShake.distance, [&](Vec3, float share) {
        CameraShakeData shake = aShake;
        shake.position = aPosition;
        shake.direction = aDirection;
        shake.power *= share;
        // Makes the elapsed share start at 0, whatever total length the record held.
        shake.sourceDuration = shake.duration;
        return std::pair(shake, shake.power);
    });
}

float Cameras::GetDistance(Vec3 aPosition, Handle aCamera) {
    return aCamera ? Distance(aCamera->Object()->Position(), aPosition) : kInfinity;
}

bool Cameras::InView(Vec3 aPosition, Handle aCamera) {
    if (!aCamera) return false;
    const Vec3 point = aCamera->cameraComponent->WorldToViewportPoint(aPosition);
    // The screen spans 0 to 1 on both axes, edges included. The test of `z` rejects points behind
    // the camera, which may still project into that range; whether something hides the point is
    // not tested.
    return point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1 && point.z >= 0;
}

void Cameras::SetLayerCullDistances(Handle aCamera, float aMultiplier) {
    if (!aCamera) return;
    // Clears all layers first, so those not listed below hold no distance from an earlier call.
    auto& distances = aCamera->cameraComponent->layerCullDistances = {};
    for (const int layer : {8, 12, 16, 17}) distances[layer] = kFarCullDistance * aMultiplier;
    for (const int layer : {9, 10, 11, 13, 14, 15, 18}) distances[layer] = kMiddleCullDistance * aMultiplier;
}

bool Cameras::IsStillFreeActive() {
    // Asks the cameras' actual modes and not the `isFreeActive` flag; one free camera is enough.
    return std::ranges::any_of(AllCameras(), [](Handle camera) { return camera->cameraData->state == States::Free; });
}

void Cameras::SetPostProcessing(bool aState, Handle aCamera) {
    // Unlike in the other setters, a null camera means all cameras here, so check the handle first
    // if just one is meant.
    for (const Handle& camera : aCamera ? std::vector{aCamera} : AllCameras()) {
        if (const auto effects = camera->GetComponent<PostEffects>()) effects->SetEnabled(aState);
        if (const auto bloom = camera->GetComponent<MobileBloom>()) bloom->SetEnabled(aState);
    }
}

void Cameras::SetImageEffects(Handle aCamera, Level aLevel) {
    const auto effects = EffectsOf(aCamera);
    if (!effects) return;
    effects->SetEnabled(aLevel != Level::Off);
    // Low runs the effects without bloom, and higher levels add it. Off leaves the bloom flag as
    // it was, since the whole component is disabled.
    if (aLevel != Level::Off) effects->profile->bloom.enabled = aLevel != Level::Low;
}

void Cameras::SetAmbientOcclusion(Handle aCamera, Level aLevel) {
    if (const auto effects = EffectsOf(aCamera)) effects->profile->ambientOcclusion.enabled = aLevel != Level::Off;
}

void Cameras::SetMotionBlur(Handle aCamera, Level aLevel) {
    // Changes the profile's flag alone; whether the component runs is up to the other setters.
    if (const auto effects = EffectsOf(aCamera)) effects->profile->motionBlur.enabled = aLevel != Level::Off;
}

bool Cameras::IsDepthOfFieldEnabled(Handle aCamera) {
    const auto effects = EffectsOf(aCamera);
    return effects && effects->profile->depthOfField.enabled;
}

void Cameras::SetDepthOfField(Handle aCamera, bool aState) {
    const auto effects = EffectsOf(aCamera);
    if (!effects) return;
    // The component is switched on for either value of `aState`, even if `SetImageEffects` had
    // turned it off.
    effects->SetEnabled(true);
    effects->profile->depthOfField.enabled = aState;
}

}  // namespace palisk
