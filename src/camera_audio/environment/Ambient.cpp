/*
 * Applies an environment preset to the running scene: sun, ambient light, sky, reflections, fog
 * and an effect that follows the camera. The sky is either the preset's own material or a cube
 * rendered once from a panorama, and the cube's asset name tells later calls whether that panorama
 * is already showing. SceneAmbient applies its preset on creation and again once a camera exists.
 * Separately, a manager with DynamicSkybox on renders the current sky into a small cube each
 * frame.
 */
#include "camera_audio/environment/Ambient.h"

#include "camera_audio/cameras/Cameras.h"
#include "combat/placement/Placement.h"
#include "engine/platform/Application.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "framework/database/GameData.h"
#include "framework/resources/Loader.h"

namespace palisk {

REGISTER_MANAGER(Ambient, DynamicSkybox);
REGISTER_CLASS(SceneAmbient, Component, preset);
REGISTER_DATA_LIST(AmbientData, ambientData);

namespace {

constexpr int kSkySize = 1024;  // pixels a face
constexpr int kDynamicSkySize = 256;
constexpr float kStudioHeight = -5000;  // where the panorama is photographed, out of every scene's sight

void PlaceSun(AmbientData& preset) {
    // Reuses the scene's "Sun", so applying another preset changes the same light instead of
    // adding one.
    Ref<SceneObject> sun = SceneObject::FindInScene("Sun");
    if (!sun) sun = SceneObject::Create("Sun");
    const Ref<Light> light = sun->GetOrAddComponent<Light>();
    light->kind = Light::Kind::Directional;
    light->color = preset.lightColor;
    light->intensity = preset.lightIntensity;
    light->shadows = preset.shadows ? Light::Shadows::Hard : Light::Shadows::None;
    sun->SetPosition(preset.lightPosition);
    sun->LookAt(kZero);
    preset.lightObject = sun;
}

bool SkyShows(std::string_view textureName) {
    const std::shared_ptr<Material>& sky = Environment::Current().sky;
    // The shader is checked first, as "_Tex" is looked up only on a cubemap sky. The name compared
    // is the one InstallSky gives its cube.
    if (!sky || sky->ShaderName() != "Skybox/Cubemap") return false;
    return sky->GetTexture("_Tex") && sky->GetTexture("_Tex")->AssetName() == textureName;
}

/// Photographs a panorama from the inside into a cube, shows that as the sky and returns it.
std::shared_ptr<Texture> InstallSky(std::string_view textureName, std::string_view materialPath) {
    const Ref<SceneObject> studio = Loader::LoadTemplate("Skybox/Skybox_Prefab");
    studio->SetPosition(kUp * kStudioHeight);
    // The template's order matters: child 0 carries the panorama's mesh, child 1 the camera that
    // photographs it.
    studio->Child(0)->GetComponent<MeshRenderer>()->SharedMaterial()->SetTexture(
        "_MainTex", Loader::LoadTexture(fmt::format("Skybox/{}", textureName)));
    const std::shared_ptr<Texture> cube = Texture::CreateCubeTarget(kSkySize);
    // SkyShows relies on this name; without it, every request for the same panorama would render
    // it again.
    cube->SetAssetName(std::string(textureName));
    studio->Child(1)->GetComponent<Camera>()->RenderToCube(cube);
    // The picture is taken by now, so the studio goes at once and takes its camera with it.
    studio->DestroyNow();

    const std::shared_ptr<Material> sky = Loader::LoadMaterial(materialPath, true);
    sky->SetTexture("_Tex", cube);
    sky->SetAssetName("Skybox_Material (Instantiated)");
    Environment::Current().sky = sky;
    return cube;
}

}  // namespace

void Ambient::OnManagerCreate() {
    layer = Layers::Named("Destructibles");
    // What a preset sets must go with the scene.
    if (!Environment::Current().IsRunning()) Object()->AddComponent<Environment>();
}

void Ambient::OnFirstFrame() {
    if (!DynamicSkybox) return;
    skyboxCamera = Object()->AddComponent<Camera>();
    // An empty mask leaves just the sky in the picture, and the disabled camera renders only when
    // UpdateSkyboxCubemap asks it to.
    skyboxCamera->cullingMask = 0;
    skyboxCamera->SetEnabled(false);
    SkyboxCubemap = Texture::CreateCubeTarget(kDynamicSkySize);
    SkyboxCubemap->SetAssetName("DynamicSkybox");
    Environment::Current().reflection = SkyboxCubemap;
    UpdateSkyboxCubemap();
}

void Ambient::OnFrame() {
    if (DynamicSkybox) UpdateSkyboxCubemap();
}

void Ambient::UpdateSkyboxCubemap() {
    const Ambient& ambient = Ensure();
    // The camera exists only if DynamicSkybox was on at the first frame; otherwise this does
    // nothing.
    if (ambient.skyboxCamera) ambient.skyboxCamera->RenderToCube(ambient.SkyboxCubemap);
}

void Ambient::Set(std::string_view aName) { Set(GameData::Get<AmbientData>(aName, Application::isEditor)); }

void Ambient::Set(std::shared_ptr<AmbientData> aPreset) {
    Ensure().ambientData = aPreset;
    AmbientData& preset = *aPreset;
    Environment& environment = Environment::Current();
    PlaceSun(preset);
    environment.ambientColor = preset.ambientColor;
    // Skipped while no camera exists, which is one reason SceneAmbient applies the preset twice.
    if (const Ref<Camera> camera = Cameras::Current()) camera->backgroundColor = preset.backgroundColor;

    const std::string textureName = fmt::format("Skybox{}_Texture", preset.skybox);
    // The preset's own material wins over the numbered panorama. A panorama that already shows is
    // kept along with the current reflection, which saves a render: skybox 3 looks for
    // "Skybox3_Texture".
    if (preset.sky) {
        environment.sky = preset.sky;
        environment.reflection = Ensure().SkyboxCubemap;
    } else if (!SkyShows(textureName)) {
        environment.reflection = preset.skyboxCubemap = InstallSky(textureName, "Misc/Skybox_Material");
    }
    environment.reflectionIntensity = preset.skyboxIntensity;
    environment.fog = preset.fog;
    environment.fogMode = preset.fogMode;
    environment.fogColor = preset.fogColor;
    environment.fogDensity = preset.fogDensity;
    environment.fogStart = preset.startDistance;
    environment.fogEnd = preset.endDistance;

    if (!preset.ambientEffect.empty()) Ensure().ReplaceEffect(preset);
}

void Ambient::ReplaceEffect(AmbientData& preset) {
    // The running effect goes before the new one loads, so two never overlap, and "None" stops
    // after this step.
    if (effect) effect->Destroy();
    if (preset.ambientEffect == "None") return;
    effect = preset.ambientEffectObject = Loader::LoadTemplate("Effects/Ambient/" + preset.ambientEffect);
    const Ref<Camera> camera = Cameras::Current();
    // Without a camera the effect appears but follows nothing; applying the preset again replaces
    // it with one that does.
    if (effect && camera) effect->AddComponent<PositionOnScript>()->Initialize(camera->Object());
}

void Ambient::CreateSkybox(std::string_view aTextureName) {
    Initialize();
    // The returned cube is not used, so reflections and the preset in force stay as they were.
    if (!SkyShows(aTextureName)) InstallSky(aTextureName, "Skybox/Skybox_Material");
}

void SceneAmbient::OnCreate() {
    // Lights the scene at once, without waiting for a camera.
    Ambient::Set(preset);
    Run(SetAgainWithCamera());
}

// A scene gets its cameras some time after it has loaded, and the background and the weather need one.
Routine SceneAmbient::SetAgainWithCamera() {
    while (!Cameras::Current()) co_await NextFrame();
    // Applies the preset in force now, not the component's own name, so one set during the wait is
    // not overwritten.
    Ambient::Set(Ambient::Ensure().ambientData);
}

}  // namespace palisk
