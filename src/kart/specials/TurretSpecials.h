// The specials that turn to their kart's target and fire at it. Only a computer kart's does either.
#pragma once

#include "kart/specials/SpecialWeaponScript.h"

namespace palisk {

class OpenerScript;

/// Fires from its muzzles in turn, without ammunition. `cameraObject` turns; `barrelsHolder`, where there is one, does
/// the pitching for it.
class TurretSpecialScript : public SpecialWeaponScript {
protected:
    enum class Opener { None, Doors, Curtains };
    struct Traits {
        const char* aimedPart;
        const char* barrelsPart = nullptr;
        float blend;                   // share of the turn to the target done each frame
        float highestPitch = -20;      // degrees
        const char* model = "";        // the car on which it faces backwards
        Opener opener = Opener::None;  // on that car
        float yawLimit = 0;            // degrees, on that car
        float reach = Muzzle::kReach;
        float shakePower = 0.01f;
        bool shakesAtRandom = false;  // else against the shot
        bool hasOneSound = false;     // the first muzzle's
    };
    explicit TurretSpecialScript(Traits ofKind) : traits(ofKind) {}

    void InitializeSpecific() override;
    void Activate() override;
    void Deactivate() override;
    void ControlSpecialWeaponAI() override;
    void Discharge() override;
    void FireProjectile(bool action);

private:
    void FitToModel();
    void AimAt(Vec3 point);

    Traits traits;
    bool facesBackwards = false;
    Ref<OpenerScript> opener;
    Ref<SceneObject> barrelsHolder;
    Quat sourceRotation;
    Quat sourceRotationBarrelsHolder;
    int currentBarrel = -1;  // the last one used
};

struct RoofTurretFlakScript : TurretSpecialScript {
    RoofTurretFlakScript();
};

struct RoofTurretMachineGunScript : TurretSpecialScript {
    RoofTurretMachineGunScript();
};

struct RoofTurretRocketsScript : TurretSpecialScript {
    RoofTurretRocketsScript();
};

struct RoofTurretStickyMinesScript : TurretSpecialScript {
    RoofTurretStickyMinesScript();
};

/// A tank's turret, whose gun recoils.
class MainGunScript : public TurretSpecialScript {
public:
    MainGunScript();

private:
    static constexpr float kRecoilTime = 0.3f;      // seconds
    static constexpr Vec3 offsetPosition{0, 0, 1};  // the recoil

    void InitializeSpecific() override;
    void UpdateActive() override;
    void ControlSpecialWeaponAI() override;
    void Discharge() override;
    void Deactivate() override;

    Ref<SceneObject> turretGun;
    Vec3 turretGunSourcePosition;
    float sinceShot = 0;  // seconds
};

}  // namespace palisk
