/*
 * Readies a character's data record and picks its flesh sound.
 */
#include "sniper/characters/CharacterScript.h"

#include "sniper/Gunplay.h"

namespace palisk {

REGISTER_CLASS(CharacterScript, Component);
REGISTER_MANAGER(Characters);

void CharacterScript::Initialize(std::shared_ptr<CharacterData> aCharacterData) {
    // The record is used at once, so it must not be null.
    data = std::move(aCharacterData);
    data->Initialize();
}

std::string CharacterScript::FleshSound() { return AnyOf("Effects/HitFlesh", 3); }

}  // namespace palisk
