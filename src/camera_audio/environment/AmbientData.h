#pragma once

#include "engine/render/Environment.h"
#include "engine/render/Material.h"

namespace palisk {

class Texture;

/// An environment preset: sun, sky, fog and weather.
struct AmbientData {
    std::string name;

    bool overrideLightAndShadows = false;
    std::string lightName;
    Ref<SceneObject> lightObject;
    Vec3 lightPosition{1, 1, 1};  // the sun shines from here at the origin
    float lightIntensity = 0.375f;
    Color lightColor;
    bool shadows = true;
    float shadowBias = 0.15f;

    bool overrideAmbientSettings = false;
    Color ambientColor;
    Color backgroundColor;

    bool dynamicSkybox = true;
    int skybox = 1;                 // the panorama "Skybox/Skybox<n>_Texture"
    std::shared_ptr<Material> sky;  // drawn in place of the panorama: stays sharp in a scope, and costs less
    bool saveSkyboxToAsset = true;
    std::string skyboxTexture;
    std::shared_ptr<Texture> skyboxCubemap;
    float skyboxIntensity = 1;  // of reflections

    Color colorTint;  // of the kart title's moving things
    float colorBoost = 1;

    bool fogOverride = false;
    bool fog = true;
    FogMode fogMode = FogMode::Exponential;
    Color fogColor;
    float fogDensity = 0.002f;
    float startDistance = 0;  // metres, of linear fog
    float endDistance = 300;

    bool day = true;
    std::string ambientEffect;  // under "Effects/Ambient/"; empty keeps the running one, "None" removes it
    Ref<SceneObject> ambientEffectObject;

    /// For whoever edits a preset while the game runs: a kart round then applies its tint and boost again.
    void Validate() const { OnValidated(*this); }
    static inline Event<const AmbientData&> OnValidated;
};
REFLECT(AmbientData, name, overrideLightAndShadows, lightName, lightPosition, lightIntensity, lightColor, shadows,
        shadowBias, overrideAmbientSettings, ambientColor, backgroundColor, dynamicSkybox, skybox, sky,
        saveSkyboxToAsset, skyboxTexture, skyboxIntensity, colorTint, colorBoost, fogOverride, fog, fogMode, fogColor,
        fogDensity, startDistance, endDistance, day, ambientEffect);

}  // namespace palisk
