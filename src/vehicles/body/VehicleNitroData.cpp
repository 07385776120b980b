/*
 * Runs one nitro boost from its start to the return of its effects. Initialize records the full
 * times, reduces the boost for leading cars and starts the particles; Update then counts down. In
 * Single mode it removes the effects and returns false at zero, while in Rally mode it never ends
 * the boost itself.
 */
#include "vehicles/body/VehicleNitroData.h"

#include "engine/particles/ParticleSystem.h"
#include "framework/database/GameDataBase.h"
#include "framework/resources/Pools.h"
#include "vehicles/body/VehicleScript.h"
#include "vehicles/effects/Dummies.h"
#include "vehicles/effects/VehicleEffects.h"

namespace palisk {

REGISTER_DATA_LIST(VehicleNitroData, nitroData);

namespace {

constexpr int kHandicappedPlaces = 3;
constexpr float kLeaderHandicap = 0.33f;  // the share of the boost that the first place loses

}  // namespace

// Call it once on a fresh copy: a second call would cut speedBoost again and take the time left as
// the full time.
void VehicleNitroData::Initialize(const VehicleScript& car) {
    active = true;
    sourceBoostFovDuration = boostFovDuration;
    sourceDuration = duration;
    percentage = 1;
    if (car.race->position <= kHandicappedPlaces) {
        // With a boost of 35, first place keeps 23.45, second 27.3, third 31.15, and fourth
        // onwards all of it.
        speedBoost -= kLeaderHandicap * speedBoost * (1 - float(car.race->position - 1) / kHandicappedPlaces);
    }

    effects.clear();
    if (effectName.empty()) return;
    if (buildType == BuildTypes::Dummy) {
        BuildFromDummies(car.Object(), car.data->modelName);
    } else if (car.effects) {
        BuildToParent(car.effects->effectObject);
    }
}

void VehicleNitroData::BuildFromDummies(Ref<SceneObject> root, std::string_view modelName) {
    for (const Ref<SceneObject>& dummy : Dummies::FindSeries(root, modelName, "Nitro")) {
        effects.push_back(Dummies::Attach("Effects/" + effectName + "_Prefab", dummy));
        effects.back()->Rotate({90, 0, 0});
        EnableEffect(effects.back());
    }
}

void VehicleNitroData::BuildToParent(Ref<SceneObject> parent) {
    effects.push_back(Dummies::AttachFromPool("Effects/" + effectName + "_Prefab", parent));
    EnableEffect(effects.back());
}

void VehicleNitroData::EnableEffect(Ref<SceneObject> effect) const {
    for (const Ref<ParticleSystem>& system : effect->GetComponentsInChildren<ParticleSystem>()) {
        // Stopped first, so that Play starts a single run lasting as long as the boost.
        system->Stop();
        system->emission = true;
        system->loop = false;
        system->duration = duration;
        system->Play();
    }
}

void VehicleNitroData::DisableEffect(Ref<SceneObject> effect) {
    for (const Ref<ParticleSystem>& system : effect->GetComponentsInChildren<ParticleSystem>()) {
        system->emission = true;
        system->Stop();
    }
}

bool VehicleNitroData::Update() {
    if (nitroMode == NitroModes::Single) {
        Time::CountDown(duration);
        percentage = InverseLerp(0, sourceDuration, duration);
        // Relies on CountDown stopping at exactly zero.
        if (duration == 0) {
            DestroyEffect();
            return false;
        }
    }
    if (boostFov) {
        Time::CountDown(boostFovDuration);
        // The limits are reversed so the curve is read forwards: with 0.125 of 0.5 seconds left,
        // it is evaluated at 0.75.
        boostFovAmount = maxBoostFovAmount * curve.Evaluate(InverseLerp(sourceBoostFovDuration, 0, boostFovDuration));
    }
    return true;
}

void VehicleNitroData::DestroyEffect() {
    // Empty entries are dropped, and a repeated call finds nothing to do.
    for (; !effects.empty(); effects.pop_back()) {
        if (effects.back()) Pools::ReturnObjectToPool(effects.back()->name, effects.back());
    }
}

}  // namespace palisk
