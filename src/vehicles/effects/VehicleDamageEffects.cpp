/*
 * Moves a borrowed effect through the damage states, switching smoke and fire emission and
 * starting the matching sounds. Initialize comes first, since SetState uses both particle systems
 * unless the state is None. Destroy ends the fire loop and hands the effect back to its pool.
 */
#include "vehicles/effects/VehicleDamageEffects.h"

#include "engine/particles/ParticleSystem.h"
#include "framework/resources/Pools.h"
#include "vehicles/effects/Dummies.h"

namespace palisk {
namespace {

constexpr float kNear = 10;  // metres
constexpr float kFar = 75;

}  // namespace

void VehicleDamageEffects::Initialize(Ref<SceneObject> place, std::string_view effectName) {
    effect = Dummies::AttachFromPool(fmt::format("Effects/{}", effectName), place);
    smoke = effect->Child(0)->GetComponent<ParticleSystem>();
    fire = effect->Child(1)->GetComponent<ParticleSystem>();
}

void VehicleDamageEffects::SetState(States newState) {
    state = newState;
    if (state == States::None) return;
    smoke->emission = state == States::Smoke || state == States::Full;
    fire->emission = state == States::Fire || state == States::Full;
    // Emptying the handle lets a later Fire or Full ignite again.
    if (state == States::Off) std::exchange(fireLoop, {}).Destroy();
    if (state == States::Smoke) Audio::PlaySFX3D("Effects/Crash1", effect, 1, 0, kNear, kFar);
    if (state == States::Full) Audio::PlaySFX3D("Effects/CrashGlass", effect, 1, 0, kNear, kFar);
    // Going from Fire to Full keeps the running loop and its reach of 75; Full without a running
    // loop starts one with 50.
    if (fire->emission && !fireLoop) Ignite(state == States::Full ? 50 : kFar);
}

void VehicleDamageEffects::Ignite(float reach) {
    Audio::PlaySFX3D("Effects/CarFireFlameBurst", effect, 1, 0, kNear, kFar);
    fireLoop = Audio::PlaySFX3D("Effects/CarFireLoop", effect, 1, -1, kNear, reach);
}

void VehicleDamageEffects::Destroy() {
    std::exchange(fireLoop, {}).Destroy();
    if (effect) Pools::ReturnObjectToPool(effect->name, effect);
    effect = nullptr;
}

}  // namespace palisk
