/*
 * Spins a hammer round its kart and shakes the owner's view when it hits. Initialize finds the
 * hammer and its zone before it mounts and arms them, as Arm needs both the zone and the owner.
 * Each frame turns and ages the hammer until it dismounts.
 */
#include "kart/items/objects/HammerScript.h"

#include "kart/items/ItemScript.h"
#include "kart/penalties/KartFeedback.h"
#include "kart/penalties/Zones.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(HammerScript, Component);

namespace {
constexpr float kSwingSpeed = 900;  // degrees per second
}

void HammerScript::Initialize(Ref<VehicleScript> kart) {
    hammer = Object()->Require("ItemHammer");
    penalizerScript = hammer->Require("ItemHammerHit_Dummy")->GetComponent<VehiclePenalizerScript>();
    penalizerScript->OnPenalized.Add(this, &HammerScript::OnHit);
    Mount(kart, ItemTypes::Hammer, {hammer});
    Arm();
}

// While its kart was a wreck the zone forgot its owner and the sound ended.
void HammerScript::OnEnable() {
    // Before Initialize there is neither owner nor zone to arm, so an early enable does nothing.
    if (vehicleScript) Arm();
}

void HammerScript::Arm() {
    penalizerScript->SetOwner(vehicleScript, false);
    hammerSFX = Audio::PlaySFX3D("Effects/Hammer", Object(), 1, -1, ItemScript::kSoundMinDistance,
                                 ItemScript::kSoundMaxDistance);
}

void HammerScript::OnFrame() {
    // Scaled by frame time, this makes 2.5 turns a second at any frame rate, or 15 degrees a frame
    // at 60 frames per second.
    hammer->Rotate(kUp * (kSwingSpeed * Time::Delta()));
    if (Age()) Dismount();
}

void HammerScript::OnHit() {
    ItemScript::PlayNearby("Effects/HammerHit", hammer);
    KartFeedback::ShakeView(*vehicleScript, 0.4f, 0.5f);
}

}  // namespace palisk
