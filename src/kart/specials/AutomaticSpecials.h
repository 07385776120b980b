// The specials that work by themselves while the driver drives on. None clears its pause between activations.
#pragma once

#include "kart/specials/SpecialWeaponScript.h"
#include "kart/weapons/FlameJet.h"

namespace palisk {

class AutomaticSpecialScript : public SpecialWeaponScript {
protected:
    AutomaticSpecialScript() : SpecialWeaponScript(HandOver::None) {}

    /// Counts the duration down and discharges after each pause, the last frame included.
    void UpdateActive() override;
    /// Shoots without varying the sound's pitch.
    Ref<ProjectileScript> Shoot();
    void UseSound(std::string_view name) { FirstMuzzle().weaponSFX = WeaponSound(name, FirstMuzzle().fireDummy); }
};

/// Four guns, "PanzerTruck" + side + "Gun", each with its fire point as first child and a "…Location" that faces its
/// field of fire. Each picks a kart in range, else loose scenery in that field.
class AutoGunsScript : public AutomaticSpecialScript {
    struct Gun {
        Ref<SceneObject> object;
        Ref<SceneObject> location;
        Quat sourceRotation;
        Muzzle muzzle;
        float rof = 0;  // seconds to its next shot
    };

    void InitializeSpecific() override;
    void UpdateActive() override;
    void Deactivate() override;
    std::optional<Vec3> TargetPosition(const Gun& gun) const;
    void Work(Gun& gun);

    std::vector<Gun> guns;
};

/// Throws a salvo of barrels, and ends with the last whatever its duration.
class BarrelLauncherScript : public AutomaticSpecialScript {
    static constexpr int sourceAmmo = 5;

    void InitializeSpecific() override;
    void UpdateActive() override;
    void Deactivate() override;

    int ammo = sourceAmmo;
};

/// Scatters strikers that come down close behind the kart.
class RearStrikerScript : public AutomaticSpecialScript {
    void InitializeSpecific() override;
    void Discharge() override;
};

/// A flame thrower that points backwards.
class FlamerScript : public AutomaticSpecialScript {
    void InitializeSpecific() override;
    void Activate() override;
    void Deactivate() override;
    void Discharge() override { jet.EmitFlame(); }
    void OnLateFrame() override;

    FlameJet jet;
};

}  // namespace palisk
