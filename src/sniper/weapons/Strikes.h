#pragma once

#include "combat/damage/HitData.h"
#include "engine/core/Component.h"

namespace palisk {

/// A strike: after a second it launches its projectiles from the sky, one at a time.
class PaliskSpecialWeaponScript : public Component {
public:
    Ref<SceneObject> sender;
    float activationDelay = 1;  // seconds
    bool active = false;
    int amount;           // projectiles still to come
    float delay = 0;      // seconds until the next
    float spacing;        // seconds between two
    Vec3 sourcePosition;  // its centre
    Vec3 rightVector;     // level, across the line from the world's origin to the aim

    void Initialize(Vec3 aTargetPosition, const HitData& aHitData, Ref<SceneObject> aSender);
    void Destroy() {}

protected:
    PaliskSpecialWeaponScript(int projectiles, float seconds) : amount(projectiles), spacing(seconds) {}

    /// `amount` has been counted down already, and `delay` is the spacing.
    virtual void LaunchNext() = 0;
    void Launch(std::string_view projectile, Vec3 above, Vec3 aim) const;
    /// A steep shot at the centre, or at a random point around it.
    void Shell(std::string_view projectile, bool onCentre) const;

private:
    void OnFrame() override;
};

/// A line of bombs across the centre.
class PaliskAirStrikeScript : public PaliskSpecialWeaponScript {
public:
    static constexpr int amountOfBombs = 18;
    static constexpr float delayPerBomb = 0.06f;  // seconds
    static constexpr float length = 100;          // metres

    PaliskAirStrikeScript() : PaliskSpecialWeaponScript(amountOfBombs, delayPerBomb) {}

private:
    void LaunchNext() override;
};

/// A scattered barrage that ends, after a breath, with a large shell on the centre.
class PaliskArtilleryScript : public PaliskSpecialWeaponScript {
public:
    static constexpr int amountOfShells = 12;
    static constexpr float delayPerShell = 0.2f;  // seconds

    PaliskArtilleryScript() : PaliskSpecialWeaponScript(amountOfShells, delayPerShell) {}

private:
    void LaunchNext() override;
};

class PaliskTomahawkScript : public PaliskSpecialWeaponScript {
public:
    static constexpr int amountOfTomahawks = 1;
    static constexpr float delayPerTomahawk = 3;  // seconds

    PaliskTomahawkScript() : PaliskSpecialWeaponScript(amountOfTomahawks, delayPerTomahawk) {}

private:
    void LaunchNext() override { Shell("Tomahawk", amount == 0); }
};

}  // namespace palisk
