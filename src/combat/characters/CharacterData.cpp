/*
 * Takes damage off a character's health and marks it dead at zero; Initialize must come first, as
 * it fixes the full health that the other methods measure against.
 */
#include "combat/characters/CharacterData.h"

#include "framework/database/GameDataBase.h"

namespace palisk {

REGISTER_CLASS(CharacterData, Asset, name, displayName, hasHealth, health, materialType);
REGISTER_DATA_LIST(std::shared_ptr<CharacterData>, characterData);

void CharacterData::Initialize() {
    sourceHealth = health;
    ResetHealth(false);
}

void CharacterData::ResetHealth(bool aRevive) {
    if (isDead && !aRevive) return;
    isDead = false;
    health = sourceHealth;
    healthPercentage = 1;
}

bool CharacterData::UpdateHealth(float anAmount) {
    if (!hasHealth) return false;
    health = std::max(0.0f, health - anAmount);
    // With a full health of 100, a loss of 30 leaves 0.7; a full health of 0 skips the division.
    healthPercentage = sourceHealth > 0 ? health / sourceHealth : 0;
    if (health == 0) isDead = true;
    return isDead;
}

}  // namespace palisk
