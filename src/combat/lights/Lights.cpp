/*
 * Lends out light objects and takes them back, moving each between `freeLights` and `inUseLights`.
 * GetLight first fits the pool to `Quality::pixelLightCount`, then lends the first idle light, if
 * need be after recalling the oldest loan. AddLightFlash puts a LightFlashScript on the loan,
 * which fades it and ends by calling ReturnLight. ReturnLight strips the object down to its Light,
 * so that the next loan starts without the old script.
 */
#include "combat/lights/Lights.h"

#include "engine/render/Light.h"
#include "engine/render/Quality.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/game/Game.h"

namespace palisk {

REGISTER_CLASS(LightFlashScript, Component);
REGISTER_MANAGER(Lights);

void Lights::Resize() {
    // A lent light dies with the object that it was attached to.
    std::erase(inUseLights, Ref<SceneObject>());
    // Dead entries have to be gone by now, or they would count as lights and not be replaced.
    // Above zero is the number to make, below zero the number to destroy.
    int missing = Quality::pixelLightCount - int(freeLights.size() + inUseLights.size());
    for (; missing > 0; --missing, ++lightCounter) {
        const Ref<SceneObject> light = freeLights.emplace_back(SceneObject::Create("Light", Object()));
        light->SetActive(false);
        light->AddComponent<Light>()->shadows = Light::Shadows::None;
    }
    for (auto [list, name] : {std::pair(&freeLights, "freeLights"), std::pair(&inUseLights, "inUseLights")}) {
        // A budget of 1 with one idle and two lent lights gives -2: the idle one goes first, then
        // the back of `inUseLights`, the newest flash.
        for (; missing < 0 && !list->empty(); ++missing) {
            Debug::Log("[LightManager] UpdateLightPool(). Removing a light from {}.", name);
            list->back()->DestroyNow();
            list->pop_back();
        }
    }
}

void Lights::UpdateLightPool() {
    if (!Initialized()) return;
    Lights& pool = *Instance();
    pool.Resize();
    for (const auto* list : {&pool.freeLights, &pool.inUseLights}) {
        for (const Ref<SceneObject>& object : *list) {
            Light& light = *object->GetComponent<Light>();
            light.range = 0;
            light.intensity = 1;
        }
    }
}

Ref<SceneObject> Lights::GetLight() {
    Lights& pool = Ensure();
    pool.Resize();
    // The recalled light lands in `freeLights` and is lent again just below. ReturnLight takes its
    // Ref by value, so erasing the list's element doesn't disturb it. With a budget of 0 both
    // lists are empty and nothing is lent.
    if (pool.freeLights.empty() && forceReturn && !pool.inUseLights.empty()) ReturnLight(pool.inUseLights.front());
    if (pool.freeLights.empty()) return {};

    const Ref<SceneObject> light = pool.inUseLights.emplace_back(pool.freeLights.front());
    pool.freeLights.erase(pool.freeLights.begin());
    light->SetParent(nullptr);
    light->SetActive(true);
    return light;
}

void Lights::ReturnLight(Ref<SceneObject> light) {
    Lights& pool = Ensure();
    // Null and lights not on loan are ignored, so returning a light twice can't list it twice as
    // idle.
    if (!light || !std::erase(pool.inUseLights, light)) return;
    // At once, as the light may be lent again within the frame.
    for (const Ref<Component>& component : light->GetComponents()) {
        if (!component.As<Light>()) component->DestroyComponentNow();
    }
    TransformExtensions::ResetToParent(light, pool.Object());
    light->SetActive(false);
    pool.freeLights.push_back(light);
}

Ref<SceneObject> Lights::AddLightFlash(const LightFlashData& lightFlashData) {
    const Ref<SceneObject> light = GetLight();
    if (!light) return {};
    light->AddComponent<LightFlashScript>()->Initialize(lightFlashData);
    const Ref<SceneObject> anchor = lightFlashData.referenceObject;
    // A parented light follows its anchor. Otherwise the anchor's position is read once and later
    // movement has no effect.
    if (anchor && lightFlashData.parent) {
        TransformExtensions::ResetToParent(light, anchor);
    } else {
        light->SetPosition(anchor ? anchor->Position() : lightFlashData.referencePosition);
    }
    return light;
}

void Lights::Reset() {
    if (!Initialized()) return;
    // Walks over a copy, because ReturnLight erases from the list itself. Returning the lights
    // first puts them back under the manager, so they go when it is destroyed.
    for (const Ref<SceneObject>& light : std::vector(Instance()->inUseLights)) ReturnLight(light);
    ParentObject()->DestroyNow();
}

void LightFlashScript::Initialize(LightFlashData data) {
    flashData = std::move(data);
    // The full length of the fade, kept because `duration` is counted down. It replaces whatever
    // `sourceDuration` the caller passed.
    flashData.sourceDuration = flashData.duration;
    lightComponent = GetComponent<Light>();
    lightComponent->range = flashData.range;
    lightComponent->intensity = flashData.intensity;
    lightComponent->color = flashData.color;
}

void LightFlashScript::OnFrame() {
    if (Game::state.paused) return;
    if (flashData.delay > 0) {
        Time::CountDown(flashData.delay);
        return;
    }
    const bool spent = flashData.duration == 0;  // shown dark for one frame
    Time::CountDown(flashData.duration);
    // With a duration of 0.05, an intensity of 2.5 and steps of 0.02 s, the light shows 1.5, 0.5
    // and 0, and is returned in the frame after that.
    lightComponent->intensity = InverseLerp(0, flashData.sourceDuration, flashData.duration) * flashData.intensity;
    // Has to stay the last statement, as ReturnLight destroys this very component at once.
    if (spent) Lights::ReturnLight(Object());
}

}  // namespace palisk
