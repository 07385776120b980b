#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

/// The graphics section of the settings. Each setter stores its field and applies it.
struct GraphicsData {
    enum class Level { Off, Low, Medium, High };
    using ImageEffectsSettings = Level;
    using ShadowSettings = Level;
    using AmbientOcclusionSettings = Level;
    using MotionBlurSettings = Level;
    using AntiAliasingSettings = Level;
    enum class Qualities { Low, Medium, High };

    ImageEffectsSettings ImageEffect = Level::Medium;
    ShadowSettings Shadows = Level::Medium;
    AmbientOcclusionSettings AmbientOcclusion = Level::Off;
    MotionBlurSettings MotionBlur = Level::Medium;
    Qualities Quality = Qualities::Medium;
    AntiAliasingSettings MSAntiAliasing = Level::Off;
    bool PostProcessing = true;
    bool ShowQualityButton = true;

    void SetImageEffect(ImageEffectsSettings level);
    void SetShadows(ShadowSettings level);
    void SetAmbientOcclusion(AmbientOcclusionSettings level);
    void SetMotionBlur(MotionBlurSettings level);
    /// A preset for the other fields.
    void SetQuality(Qualities quality);
    void SetMSAntiAliasing(AntiAliasingSettings level);
    void SetPostProcessing(bool on);

    /// Whether the platform and the start-up switches allow it.
    static bool EvaluatePostProcessing();
    static bool EvaluateSMAA();
};
REFLECT_ENUM(GraphicsData::Level, Off, Low, Medium, High);
REFLECT_ENUM(GraphicsData::Qualities, Low, Medium, High);
REFLECT(GraphicsData, ImageEffect, Shadows, AmbientOcclusion, MotionBlur, Quality, MSAntiAliasing, PostProcessing,
        ShowQualityButton);

}  // namespace palisk
