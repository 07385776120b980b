/*
 * Drives a car's sound from its state. Initialize starts the loops silently and readies the
 * one-shots, and Update then sets volume and pitch each frame from speed, throttle, nitro and
 * drift. A car whose audio set is empty or "None" stays uninitialized, and Update and Destroy
 * return at once. Sources may be null, so the small helpers test for that. Gear changes and
 * collisions come in through calls from outside Update.
 */
#include "vehicles/sound/CarSoundData.h"

#include "camera_audio/audio/Audio.h"
#include "camera_audio/audio/VirtualAudioSource_ClosestListenerOnly.h"
#include "engine/assets/Resources.h"
#include "framework/extensions/AudioSourceExtensions.h"
#include "framework/game/Game.h"
#include "framework/resources/Loader.h"
#include "vehicles/body/HoverVehicleScript.h"

namespace palisk {
namespace {

using Source = CarSoundData::Source;

constexpr float kNear = 10;  // metres: the range of a player's car
constexpr float kFar = 30;
constexpr float kNitroPitch = 2;
constexpr float kAirbornePitch = 3;
constexpr float kPitchGlide = 0.1f;   // share of the way, a frame
constexpr float kNitroKept = 0.985f;  // of the volume, a frame
constexpr float kWindKept = 0.99f;
constexpr float kInaudible = 0.01f;

void SetVolume(const Source& source, float volume) {
    if (source) source->SetVolume(Clamp01(volume));
}

void SetPitch(const Source& source, float pitch) {
    if (source) source->SetPitch(pitch);
}

void PlayAt(const Source& source, float volume) {
    SetVolume(source, volume);
    if (source) source->Play();
}

// The loss is per call, not per second: nitro at 0.5 and 0.985 a frame takes about 259 frames to
// reach 0.01. It then stops for good until something plays it again.
void Fade(const Source& source, float kept) {
    if (!source || !source->IsPlaying()) return;
    source->SetVolume(source->Volume() * kept);
    if (source->Volume() <= kInaudible) source->Stop();
}

/// 0 when standing, 1 from a walking pace on.
float Rolling(const VehicleSettings& settings) { return std::min(1.0f, std::abs(settings.currentSpeed) / 2.5f); }

}  // namespace

void CarSoundData::Initialize(Ref<HoverVehicleScript> car) {
    carSound = car->data->audioSet;
    if (carSound.empty() || carSound == "None") return;
    carScript = car;
    audio = car->Object()->FindDeep("Audio");
    if (!audio) {
        audio = SceneObject::Create("Audio", car->Object());
        audio->SetSiblingIndex(1);
    }
    StartLoops();
    PrepareOneShots();
    // Collected after both steps above, so that SetMuted reaches the loops and the prepared
    // one-shots alike.
    allListeners = audio->GetComponentsInChildren<VirtualAudioSource_ClosestListenerOnly>();
    initialized = true;
}

void CarSoundData::StartLoops() {
    // A computer's car is heard over a shorter range: 2.5 m, and 7.5 m at the far end, against 10
    // and 30.
    const float near = carScript->data->isAI ? 2.5f : kNear;
    const auto start = [&](const std::string& name, float from) {
        return Audio::PlaySFX3D("Vehicles/" + name, audio, 0, -1, from, from * 3).audioSource;
    };
    idleSound = start(carSound + "Idle", near);
    engineSound = start(carSound + "Engine", near);
    transmissionSound = start("CarEngineTestTransmission", kNear);
    driftSound = start("Skid", near);
    driftRoughSound = start("SkidRough", near);
}

void CarSoundData::PrepareOneShots() {
    minRange = carScript->data->isAI ? 4.5f : kNear;
    maxRange = minRange * 3;
    nitroSound = Audio::GetSFX3D("Effects/Nitro", audio, 1, 0, minRange, maxRange).audioSource;
    windSound = Audio::GetSFX3D("Vehicles/KartWind", audio, 1, 0, minRange, maxRange).audioSource;
    // Other cars leave both exhaust sources null and never hear of gear changes.
    if (carScript->data->sportsCar) {
        exhaustFlame = Audio::GetSFX3D("Vehicles/ExhaustFlame", audio, 1, 0, kNear, kFar).audioSource;
        exhaustNitroOff = Audio::GetSFX3D("Vehicles/ExhaustNitroOff", audio, 1, 0, kNear, kFar).audioSource;
        carScript->OnGearUp.Add(this, &CarSoundData::GearUp);
        carScript->OnGearDown.Add(this, &CarSoundData::GearDown);
    }
    const std::string knock = fmt::format("Vehicles/KartCollision{}", Random::Range(1, 4));
    bump = Audio::GetSFX3D(knock, audio, 0.45f, 0, 5, 15).audioSource;
}

void CarSoundData::Update() {
    if (Game::state.paused || !initialized) return;
    // Silencing is repeated each frame, so nothing can leave a loop audible while the car is
    // disabled or has no driver.
    if (!enabled || carScript->controller->type == VehicleControllers::Empty) return SilenceLoops();
    UpdateEngine();
    UpdateNitro();
    UpdateTyres();
}

void CarSoundData::UpdateEngine() {
    const HoverVehicleScript& car = *carScript;
    const float speed = std::abs(car.settings->currentSpeed);
    // In nitro or off the ground the pitch closes a tenth of the gap each frame, from 1 to 1.1 and
    // 1.19 on the way to 2. Nitro wins when both hold. Otherwise it follows the engine directly.
    if (car.nitro || !car.hovering) {
        pitch = Lerp(pitch, car.nitro ? kNitroPitch : kAirbornePitch, kPitchGlide);
    } else {
        pitch = car.engineRPM;
    }
    currentVolume = Lerp(car.controller->verAxis > 0 ? 1 : 0.5f, currentVolume, 0.01f);

    SetPitch(engineSound, pitch);
    SetVolume(engineSound, currentVolume * Rolling(*car.settings) * 0.2f * volume);
    // At speed 75 in gear 3 this is 2 * 0.5 + 0.03 + 0.5 = 1.53. Speed adds no more above 150.
    SetPitch(transmissionSound, 2 * std::min(1.0f, speed / 150) + 0.01f * car.currentGear + 0.5f);
    SetVolume(transmissionSound, Rolling(*car.settings) * 0.21f * volume);
    // Idle gives way to the engine: 0.7 at rest, 0.35 at speed 3.5, and from 7 on the sum is 0 or
    // less, which SetVolume clamps to silence.
    SetVolume(idleSound, (0.7f - speed / 10) * volume);
}

void CarSoundData::UpdateNitro() {
    const bool nitro = carScript->nitro;
    const bool allowWind = !carScript->data->isAI;
    // Acts only on the frame where nitro switches, so the one-shots do not restart while it lasts.
    if (std::exchange(previousNitroState, nitro) != nitro) {
        if (nitro) {
            PlayAt(nitroSound, maxNitroVolume);
            PlayAt(windSound, maxWindVolume);
        } else {
            ResetNitro();
            PlayAt(exhaustNitroOff, 1);
        }
    }
    if (nitro) Fade(nitroSound, kNitroKept);
    // With maxWindVolume at 2, a currentSpeedPerc of 0.5 already gives full volume, as SetVolume
    // clamps the rest.
    if (allowWind && nitro) SetVolume(windSound, carScript->settings->currentSpeedPerc * maxWindVolume);
    if (allowWind && !nitro) Fade(windSound, kWindKept);
}

void CarSoundData::UpdateTyres() {
    const HoverVehicleScript& car = *carScript;
    const float pace = car.settings->currentSpeedPerc;
    if (car.controller->verAxis > 0) brakeToggle = true;
    // The throttle arms the brake sound and braking spends it, so holding the brake plays it once.
    // The exchange stands last so that braking at low revs does not spend it.
    if (car.controller->verAxis < 0 && car.engineRPM > 1 && std::exchange(brakeToggle, false)) {
        Audio::PlaySFX3D("Vehicles/Brake", audio, Clamp01(pace * 0.2f), 1, minRange, maxRange);
    }

    const bool skidding = car.controller->drift && car.hovering;
    SetVolume(driftSound, skidding ? pace : 0);
    SetVolume(driftRoughSound, skidding ? Rolling(*car.settings) : 0);

    // The old value is swapped out on every call, or the next comparison would use a stale frame.
    // It starts as true, so a car that begins on the ground does not sound a landing.
    const bool landed = !std::exchange(floating, car.hovering) && car.hovering;
    if (landed && car.rigidBody->Constraints() == Freeze::None) {
        const float weight = std::min(1.0f, car.rigidBody->Velocity().y);
        Audio::PlaySFX3D("Vehicles/KartLand", audio, weight * 0.55f, 0, kNear, kFar);
    }
}

void CarSoundData::SilenceLoops() {
    // Only the volume drops. The loops play on, so Update can bring them back without a restart.
    for (const Source& loop : Loops()) SetVolume(loop, 0);
}

void CarSoundData::ResetNitro() {
    // Forgetting the state means that if nitro is still on, the next Update treats it as a fresh
    // start and plays its sounds again.
    previousNitroState = false;
    if (nitroSound) nitroSound->Stop();
}

void CarSoundData::SetCollisionEffect(const Contact& contact) {
    const int layer = contact.object->Layer();
    // A knock that is still playing is left alone, so a long scrape does not restart it at each
    // contact.
    if (enabled && bump && !bump->IsPlaying() &&
        (layer == VehicleLayers::kVehicles || layer == VehicleLayers::kWalls)) {
        AudioSourceExtensions::PlayVariance(bump, 0.2f);
    }
}

void CarSoundData::SetEnabled(bool state) {
    enabled = state;
    if (!state) SilenceLoops();
}

void CarSoundData::GearUp() {
    if (enabled && exhaustFlame) AudioSourceExtensions::PlayVariance(exhaustFlame, -0.2f, 0.3f);
}

void CarSoundData::GearDown() {
    if (enabled && exhaustFlame) AudioSourceExtensions::PlayVariance(exhaustFlame, -0.5f, 0);
}

void CarSoundData::SetMuted(bool state) {
    mute = state;
    for (const Source& source : allListeners) {
        if (source) source->SetMute(state);
    }
}

void CarSoundData::Destroy() {
    // Without this test carScript could be null below, as Initialize may have returned before
    // setting it.
    if (!initialized) return;
    for (const Source& loop : Loops()) {
        if (loop) loop->DestroyComponent();
    }
    // The car's events must let go of this object, or a later gear change would still call it.
    carScript->OnGearUp.RemoveAll(this);
    carScript->OnGearDown.RemoveAll(this);
}

void CarSoundData::RestoreEngineSound() {
    // A set without that clip gets back the loop that it began with.
    const bool hasIdle = bool(Resources::Find<SoundClip>("Audio/SFX/Vehicles/" + carSound + "EngineIdle_SFX"));
    UpdateEngineSound(carSound + (hasIdle ? "EngineIdle" : "Engine"));
}

void CarSoundData::UpdateEngineSound(std::string_view name) {
    if (!engineSound) return;
    // The clip changes on the same source, so the engine keeps its place in Loops and in the list
    // that SetMuted walks.
    engineSound->SetClip(Loader::LoadAudio(fmt::format("SFX/Vehicles/{}_SFX", name)));
    engineSound->Play();
}

}  // namespace palisk
