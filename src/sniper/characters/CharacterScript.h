#pragma once

#include "combat/characters/CharacterData.h"
#include "combat/damage/DamageData.h"
#include "framework/managers/Manager.h"

namespace palisk {

/// Base of the snipers and the enemies. By itself it ignores every hit.
class CharacterScript : public Component, public IDamageable, public IHitBody {
public:
    std::shared_ptr<CharacterData> data;
    Event<> OnDestroyed;

    virtual void Initialize(std::shared_ptr<CharacterData> aCharacterData);
    bool Damage(DamageData&) override { return false; }
    bool Die(DamageData&) override { return false; }
    /// Takes that much damage; true when no health is left.
    virtual bool SetHealth(float anAmount) { return data->UpdateHealth(anAmount); }

    MaterialTypes SurfaceMaterial() const override { return data ? data->materialType : MaterialTypes::Default; }
    bool IsCharacter() const override { return true; }

protected:
    bool CanBeHurt() const { return data->hasHealth && !destroyed && !taggedForDestruction; }
    /// SetHealth, and marks the character as destroyed when that was the end of it.
    bool Wound(float amount) { return destroyed = taggedForDestruction = SetHealth(amount); }
    /// One of the three sounds of a hit on flesh.
    static std::string FleshSound();

    void OnDestroy() override { OnDestroyed(); }
};

class Characters : public Manager<Characters> {
public:
    enum class Types { None };

    static void Destroy() {}
};

}  // namespace palisk
