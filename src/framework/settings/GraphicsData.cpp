/*
 * Turns the graphics settings into values of the render quality, the cameras and the lights. The
 * small setters assign the field inside the call that applies it, so the stored and the applied
 * level are the same. SetQuality is a preset built on those setters, and it also decides
 * post-processing from the platform and the start-up switches.
 */
#include "framework/settings/GraphicsData.h"

#include "camera_audio/cameras/Cameras.h"
#include "combat/lights/Lights.h"
#include "engine/render/Quality.h"
#include "framework/game/Game.h"
#include "framework/utils/Properties.h"

namespace palisk {
namespace {

using Level = GraphicsData::Level;
using Platforms = GamePlatformData::SupportedPlatforms;

struct ShadowPreset {
    Quality::Shadows kind;
    Quality::Resolution resolution;
    float distance;  // metres
    std::vector<float> cascadeSplits;
};

const std::map<Level, ShadowPreset> kShadowPresets{
    {Level::Low, {Quality::Shadows::Off, Quality::Resolution::Low, 100, {0.049686f, 0.150192f, 0.503065f}}},
    {Level::Medium, {Quality::Shadows::Hard, Quality::Resolution::Medium, 100, {0.1f}}},
    {Level::High, {Quality::Shadows::Soft, Quality::Resolution::High, 300, {0.024782f, 0.2f, 0.466667f}}},
};
constexpr float kShadowNearPlaneOffset = 2;  // metres

void SetShadowSetting(Level level) {
    const auto found = kShadowPresets.find(level);
    // Off has no entry in the table. Then only the kind of shadow is set, and the distance,
    // resolution and cascades stay as they were.
    if (found == kShadowPresets.end()) {
        Quality::shadows = Quality::Shadows::Off;
        return;
    }
    const ShadowPreset& preset = found->second;
    Quality::shadows = preset.kind;
    Quality::shadowResolution = preset.resolution;
    Quality::shadowDistance = preset.distance;
    Quality::shadowNearPlaneOffset = kShadowNearPlaneOffset;
    // The splits are the borders between cascades, so there is one cascade more than splits: three
    // splits give 4 cascades, and the single 0.1 gives 2.
    Quality::shadowCascades = int(preset.cascadeSplits.size()) + 1;
    Quality::shadowCascadeSplits = preset.cascadeSplits;
}

void SetMSAA(Level level) {
    Quality::multisamples = level == Level::High ? 8 : level == Level::Medium ? 4 : level == Level::Low ? 2 : 0;
}

}  // namespace

REGISTER_PROPERTIES(GraphicsData, ImageEffect, Shadows, AmbientOcclusion, MotionBlur, Quality, MSAntiAliasing,
                    PostProcessing);

void GraphicsData::SetImageEffect(ImageEffectsSettings level) { Cameras::SetImageEffects(ImageEffect = level); }

void GraphicsData::SetShadows(ShadowSettings level) {
    SetShadowSetting(Shadows = level);
    // Comes after the new shadow values are in place, so the lights are updated under them.
    Lights::UpdateLightPool();
}

void GraphicsData::SetAmbientOcclusion(AmbientOcclusionSettings level) {
    Cameras::SetAmbientOcclusion(AmbientOcclusion = level);
}

void GraphicsData::SetMotionBlur(MotionBlurSettings level) { Cameras::SetMotionBlur(MotionBlur = level); }

void GraphicsData::SetMSAntiAliasing(AntiAliasingSettings level) { SetMSAA(MSAntiAliasing = level); }

void GraphicsData::SetPostProcessing(bool on) { Cameras::SetPostProcessing(PostProcessing = on); }

void GraphicsData::SetQuality(Qualities quality) {
    Quality = quality;
    // Before `::` only a namespace or a type can be meant, so this is the renderer's Quality and
    // not the field of the same name assigned above.
    Quality::level = Game::platform.isMobile ? 1 : 0;
    if (quality < Qualities::Low || quality > Qualities::High) return;  // a saved file may hold any number
    Quality::postAntialiasing = quality != Qualities::Low;
    SetPostProcessing(EvaluatePostProcessing());
    // Low ends here, so ImageEffect, AmbientOcclusion and MotionBlur keep their values. Medium and
    // High in turn leave MSAntiAliasing as it is.
    if (quality == Qualities::Low) {
        SetMSAntiAliasing(Level::Off);
        SetShadows(Level::Off);
        return;
    }
    const bool high = quality == Qualities::High;
    SetImageEffect(high ? Level::High : Level::Medium);
    SetShadows(high ? Level::High : Level::Medium);
    SetAmbientOcclusion(high ? Level::Medium : Level::Off);
    SetMotionBlur(high ? Level::Medium : Level::Off);
}

bool GraphicsData::EvaluatePostProcessing() {
    const GameHelpersData& helpers = Game::helpers;
    // Without postOverride the answer is yes on iOS, no on Android and yes elsewhere. With it,
    // postProcessing decides everywhere but on iOS.
    switch (Game::platform.currentPlatform) {
        case Platforms::iOS: return true;
        case Platforms::Android: return helpers.postOverride && helpers.postProcessing;
        default: return !helpers.postOverride || helpers.postProcessing;
    }
}

bool GraphicsData::EvaluateSMAA() { return Game::platform.currentPlatform != Platforms::iOS; }

}  // namespace palisk
