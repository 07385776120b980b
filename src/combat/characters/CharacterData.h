#pragma once

#include "combat/damage/HitData.h"

namespace palisk {

/// The health of a figure that can be shot, and the name that it is shown by. Every character changes a copy of its
/// own.
class CharacterData : public Asset {
public:
    enum class Genders { Unknown, Male, Female, Trans, Bi };

    std::string name;
    std::string displayName;
    bool hasHealth = true;  // without it nothing can hurt the character
    bool isDead = false;
    float health = 100;
    float sourceHealth = 0;
    float healthPercentage = 1;  // 0..1
    MaterialTypes materialType = MaterialTypes::Default;

    /// Takes the present health as the full one.
    virtual void Initialize();
    /// Back to full health; for a dead character only with `aRevive`.
    virtual void ResetHealth(bool aRevive);
    /// Takes that much off. True when the character is dead, also when it was before.
    virtual bool UpdateHealth(float anAmount);
};
REFLECT_ENUM(CharacterData::Genders, Unknown, Male, Female, Trans, Bi);

}  // namespace palisk
