/*
 * Plays a blast in two stages, the release of the fuel and its ignition. Initialize has to come
 * first: it finds the systems and sets `gas` and `explode`, and OnLateFrame clears each flag as it
 * starts that stage, so neither repeats. Ignite measures the cloud and derives the sparks, the
 * damage and the camera shake from that one radius, while BurnFuel swaps the drops for flames and
 * smoke.
 */
#include "combat/effects/FuelAirExplosionScript.h"

#include "camera_audio/audio/Audio.h"
#include "camera_audio/cameras/Cameras.h"
#include "combat/damage/Damage.h"
#include "combat/effects/Impacts.h"
#include "engine/particles/ParticleSystem.h"

namespace palisk {

REGISTER_CLASS(FuelAirExplosionScript, Component, delay);

namespace {
constexpr int kFlames = 30;
constexpr float kReachPastCloud = 22.5f;  // metres
constexpr float kRange = 100;             // metres, of sound and shake
}  // namespace

void FuelAirExplosionScript::Initialize(Ref<SceneObject> shooter) {
    sender = shooter;
    // One seed from 1 to 1000 for all the systems of this blast, drawn anew for each blast.
    const int seed = Random::Range(1, 1001);
    for (const Ref<ParticleSystem>& system : Object()->GetComponentsInChildren<ParticleSystem>()) {
        system->Stop();
        system->seed = seed;
    }
    // Binds by position: the order of this list has to match the order of the object's children.
    int child = 0;
    for (Ref<ParticleSystem>* system : {&fuel, &fire, &smoke, &sparks, &refraction}) {
        *system = Object()->Child(child++)->GetComponent<ParticleSystem>();
    }
    duration = fuel->lifetime.y;
    gas = explode = true;
}

void FuelAirExplosionScript::OnLateFrame() {
    const float deltaTime = Time::Delta();
    Time::CountDown(delay, deltaTime);
    if (delay > 0) return;
    if (std::exchange(gas, false)) {
        fuel->Play();
        Audio::PlaySFX3D("Weapons/FuelAirRPGDisperse", Object(), kRange);
    }
    Time::CountDown(duration, deltaTime);
    // Ignites a frame early, while there are still drops to measure and replace: with steps of
    // 0.016 s and 0.014 s left it goes off now, not in the next frame.
    if (duration <= deltaTime && std::exchange(explode, false)) Ignite();
}

void FuelAirExplosionScript::Ignite() {
    Audio::PlaySFX3D("Effects/ExplosionSwoosh", Object(), kRange);
    Audio::PlaySFX3D("Effects/ExplosionLarge", Object(), kRange);
    // Has to be read before BurnFuel ends the drops. At scale 1, extents of (6, 3, 6) have length
    // 9 and give a radius of 4.5, hence a maxDistance of 27 for the damage.
    const float radius = Length(fuel->WorldBounds().extents) / 2 / Object()->LocalScale().x;
    sparks->shape.radius = radius;
    sparks->Play();
    refraction->Play();
    BurnFuel();

    AreaDamageData area = Damage::GetData<AreaDamageData>("FuelAirRPG");
    area.sender = sender;
    area.position = Object()->Position();
    area.minDistance = radius;
    area.maxDistance = radius + kReachPastCloud;
    area.Initialize();
    Damage::Area(area);

    HitData center = HitData::At(area.position);
    center.distance = area.maxDistance;
    Impacts::Create("ExplosionDamage1", center);
    Cameras::AddShake(area.position, 0.4f, kZero, radius * 17.5f, kRange);
}

void FuelAirExplosionScript::BurnFuel() {
    const std::span<Particle> drops = fuel->Particles();
    for (const Ref<ParticleSystem>& system : {fire, smoke}) {
        system->Emit(std::min(kFlames, int(drops.size())));
        const std::span<Particle> puffs = system->Particles();
        // The nth flame and the nth puff share the nth drop's place. The smaller count bounds the
        // loop, as a system may hold fewer particles than there are drops.
        for (std::size_t i = 0; i < std::min(puffs.size(), drops.size()); ++i) puffs[i].position = drops[i].position;
    }
    for (Particle& drop : drops) drop.remainingLifetime = -1;
}

}  // namespace palisk
