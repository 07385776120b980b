/*
 * Feeds the driver's input to the figure's animator and answers named triggers with an animation,
 * a voice line or both. Initialize must run before Update, which reads the controller through the
 * kart. The `enabled` flag starts false and gates Update and SetTrigger; Disable clears it and
 * turns the figure back to its first rotation.
 */
#include "vehicles/effects/VehicleCharacterData.h"

#include "camera_audio/audio/Audio.h"
#include "engine/animation/Animator.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {
namespace {

constexpr std::pair<std::string_view, const char*> kVoiceLines[] = {{"Hit", "Hit"}, {"Use", "Use"}, {"Yeah", "Cheer"}};
constexpr float kVoiceNear = 20;  // metres
constexpr float kVoiceFar = 50;

}  // namespace

void VehicleCharacterData::Initialize(Ref<VehicleScript> kart) {
    vehicleScript = kart;
    animator = kart->Object()->GetComponentInChildren<Animator>();
    if (animator) sourceRotation = animator->Object()->LocalRotation();
    // The line's ending is added to this: a character "Fox" and the trigger "Yeah" give
    // "Characters/Fox/FoxCheer".
    audioPath = fmt::format("Characters/{0}/{0}", kart->data->character);
}

void VehicleCharacterData::Update() {
    if (!enabled) return;
    const VehicleControllerScript& driver = *vehicleScript->controller;
    SetBool("Right", driver.horAxisAsBool && driver.rawHorAxis > 0);
    SetBool("Left", driver.horAxisAsBool && driver.rawHorAxis < 0);
    SetBool("Reverse", driver.brake || driver.verAxis < 0);
    if (driver.use) SetTrigger("Use");
}

void VehicleCharacterData::SetBool(std::string_view name, bool state) {
    if (animator) animator->SetBool(name, state);
}

void VehicleCharacterData::SetTrigger(std::string_view name) {
    if (!enabled) return;
    if (animator && lastSetTrigger != "Victory" && lastSetTrigger != "Defeat") {
        animator->SetTrigger(name);
        // Recorded just when the animator takes it, so "Victory" stays here and blocks later
        // animations, while the loop below still runs.
        lastSetTrigger = name;
    }
    for (const auto& [trigger, line] : kVoiceLines) {
        if (trigger == name) Audio::PlaySFX3D(audioPath + line, vehicleScript->Object(), 1, 0, kVoiceNear, kVoiceFar);
    }
}

void VehicleCharacterData::Disable(bool forceAnimationOn) {
    enabled = false;
    if (!animator) return;
    animator->Object()->SetLocalRotation(sourceRotation);
    if (forceAnimationOn) animator->SetEnabled(true);
}

}  // namespace palisk
