#pragma once

#include "combat/characters/CharacterData.h"

namespace palisk {

class AudioCueData;

/// An operator. The resource is named by the callsign, and a post plays with twice its health.
class SniperCharacterData : public CharacterData {
public:
    Genders gender = Genders::Unknown;
    std::shared_ptr<AudioCueData> hitCue;
    std::shared_ptr<AudioCueData> deathCue;
    float accuracy = 1;  // only shown on the operator's card
    float speed = 1;     // 0..1; at 1 switching and reloading take half the time
    float maxSwitchWeaponDuration = 1;
    float switchWeaponDuration = 1;
    std::string playerArms = "None";
    std::string playerOperator = "None";
    std::string primaryWeapon = "CheyTac";
    std::string secondaryWeapon = "CheyTac";

    void Initialize() override;
    /// The share of a weapon's handling times that this operator needs.
    float HandlingTime() const { return 1 - 0.5f * speed; }
};

}  // namespace palisk
