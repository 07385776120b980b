// Short flashes of light, from a pool that is exactly as large as the renderer's budget of lamps.
#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

class Light;

struct LightFlashData {
    std::string key;
    float delay = 0;   // seconds at full intensity before the fade
    float range = 15;  // metres
    float intensity = 2.5f;
    float duration = 0.05f;  // seconds of fade left
    bool parent = true;      // moves with `referenceObject`
    Ref<SceneObject> referenceObject;
    Vec3 referencePosition;  // without a reference object
    float sourceDuration = 0.05f;
    Color color;
};
REFLECT(LightFlashData, key, delay, range, intensity, duration, parent, referenceObject, referencePosition,
        sourceDuration, color);

/// Fades a lent light out and hands it back.
class LightFlashScript : public Component {
public:
    void Initialize(LightFlashData data);

private:
    void OnFrame() override;

    LightFlashData flashData;
    Ref<Light> lightComponent;
};

class Lights : public Manager<Lights> {
public:
    /// When no light is idle, the oldest flash is cut short for the new one.
    static inline bool forceReturn = true;
    static inline int lightCounter = 0;  // lights ever made

    /// Fits the pool to the budget, giving up idle lights first and then the newest flashes.
    static void UpdateLightPool();
    /// Empty when there is none to lend.
    static Ref<SceneObject> GetLight();
    static void ReturnLight(Ref<SceneObject> light);

    static Ref<SceneObject> AddLightFlash(const LightFlashData& lightFlashData);
    /// Flashes asked for by name are switched off: these lend no light.
    static Ref<SceneObject> AddLightFlash(std::string_view, Ref<SceneObject>) { return {}; }
    static Ref<SceneObject> AddLightFlash(std::string_view, Vec3, Ref<SceneObject> = {}) { return {}; }

    /// Destroys the manager with its lights.
    static void Reset();

    std::vector<Ref<SceneObject>> freeLights;
    std::vector<Ref<SceneObject>> inUseLights;  // the oldest first

private:
    void OnManagerCreate() override { UpdateLightPool(); }
    void Resize();
};

}  // namespace palisk
