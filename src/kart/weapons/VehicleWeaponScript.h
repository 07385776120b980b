// A weapon's template has a fire point <name>Fire_Dummy, or <name>Fire1_Dummy to <name>Fire10_Dummy, at any depth.
#pragma once

#include "kart/weapons/DravoWeaponData.h"
#include "kart/weapons/Muzzle.h"

namespace palisk {

class VehicleScript;
struct VehicleWeaponsAmmo;

/// What mounted and standalone weapons share: the record, the muzzles, and the standard shot.
class WeaponBaseScript : public Component {
public:
    DravoWeaponData data;  // its own copy: `rof` counts down
    Ref<VehicleScript> vehicleScript;
    std::string weaponName;

    /// Once, right after the component is added.
    void Initialize(Ref<VehicleScript> kart, std::string_view name);
    /// Every frame, with the trigger's state. A new press fires at once.
    virtual void Fire(bool action);
    /// Drops any pending shot, charge or beam.
    virtual void Reset() { Fire(false); }
    virtual void ReloadOverride() {}
    virtual void DestroyWeapon() { Object()->Destroy(); }

protected:
    virtual DravoWeaponData LoadData() const = 0;
    /// Pays for a shot, or refuses it.
    virtual bool TakeAmmo() { return true; }
    virtual void InitializeSpecific() {}
    /// Every frame of play, after `deltaTime` is set.
    virtual void UpdateSpecific() {}
    /// What one pull of the trigger does, once it is paid for.
    virtual void Discharge();

    /// Counts the pause down. True, with the next pause begun, when it is over and the shot is paid for.
    bool ShotIsDue(bool action);
    /// Throws when the template has no fire point.
    Muzzle& FirstMuzzle() { return muzzles.at(0); }
    /// A muzzle of this kart without flash or sound.
    Muzzle MuzzleAt(Ref<SceneObject> fireDummy) const;

    std::vector<Muzzle> muzzles;
    float deltaTime = 0;  // seconds, of the last frame of play

private:
    void OnFrame() final;
    void AddMuzzle(Ref<SceneObject> fireDummy);
};

/// Base of every weapon on a kart's mount. Its record is the catalogue's, and it draws on the kart's ammunition.
class VehicleWeaponScript : public WeaponBaseScript {
protected:
    bool TakeAmmo() override;
    VehicleWeaponsAmmo& Ammo() const;

private:
    DravoWeaponData LoadData() const final;
};

/// A weapon outside any weapon set: its record is its entry in the shared text, and it never runs dry.
class WeaponScript : public WeaponBaseScript {
    DravoWeaponData LoadData() const override;
};

}  // namespace palisk
