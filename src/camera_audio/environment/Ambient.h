#pragma once

#include "camera_audio/environment/AmbientData.h"
#include "framework/managers/Manager.h"

namespace palisk {

class Camera;

/// Lights a scene from a preset: sun, ambient light, sky, reflections, fog, and weather that travels with the camera.
class Ambient : public Manager<Ambient> {
public:
    static inline int layer = 0;  // "Destructibles"

    /// Keeps a small cube picture of the sky up to date, as the scene's reflection.
    bool DynamicSkybox = false;
    std::shared_ptr<Texture> SkyboxCubemap;
    /// The preset in force; null before the first Set.
    std::shared_ptr<AmbientData> ambientData;

    /// From the game database.
    static void Set(std::string_view aName);
    static void Set(std::shared_ptr<AmbientData> aPreset);
    /// Changes the sky alone, to the panorama "Skybox/" + name.
    static void CreateSkybox(std::string_view aTextureName);
    static void UpdateSkyboxCubemap();

private:
    void OnManagerCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void ReplaceEffect(AmbientData& preset);

    Ref<Camera> skyboxCamera;
    Ref<SceneObject> effect;
};

/// Names the preset that lights its scene: `SceneAmbient: {preset: Harbour}`.
class SceneAmbient : public Component {
public:
    std::string preset;

private:
    void OnCreate() override;
    Routine SetAgainWithCamera();
};

}  // namespace palisk
