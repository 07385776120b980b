// The missiles of specials, which a player rides from inside and the computer guides.
#pragma once

#include "combat/projectiles/ProjectileScript.h"
#include "kart/weapons/Muzzle.h"

namespace palisk {

class SpecialWeaponScript;
class VehicleScript;

/// A player's steering, on the missile's object. The missile reads it every frame; no driver fills it.
class MissileUserController : public Component {
public:
    float verAxis = 0;
    float horAxis = 0;
    bool verAxisAsBool = false;  // that axis is engaged
    bool horAxisAsBool = false;
    bool cancel = false;  // back to the kart
};

struct RedeemerUserController : MissileUserController {
    bool explode = false;
};
struct DFAUserController : MissileUserController {
    bool boost = false;
};
struct RedeemerAIController : Component {};
struct DFAAIController : Component {
    bool boost = true;
};

/// The special that launches one calls InitializeUser or InitializeAI right after Projectiles::Create.
class SteeredMissileScript : public ProjectileScript {
public:
    Ref<VehicleScript> vehicleScript;
    Ref<SpecialWeaponScript> specialWeaponScript;
    bool isAI = false;

    void InitializeUser(Ref<VehicleScript> kart, Ref<SpecialWeaponScript> special);
    void InitializeAI(Ref<VehicleScript> kart, Ref<SpecialWeaponScript> special);
    /// Takes a particle effect along, and lets it die down when it detonates.
    void Carry(Ref<SceneObject> effect);

protected:
    /// The kind names the holder, the camera preset and the flight sounds.
    explicit SteeredMissileScript(const char* ofKind) : kind(ofKind) {}

    virtual void AddUserController() = 0;
    virtual void AddAIController() = 0;

    /// Looks far ahead, and detonates on what lies within `travel` metres. True when it has.
    bool Strike(Vec3 direction, float travel);
    /// Whether the last look met something within that many metres.
    bool IsAboutToHit(float metres) const { return hitResult && rayCastHit.distance <= metres; }
    void EndSpecial();
    void ShakeView(float metres);
    /// Trail and life; detonates when that has run out.
    void FinishFlightStep();
    void Detonate(Ref<SceneObject> target = {});

    std::vector<Audio::SFX3D> sounds;  // end with it

private:
    void InitializeSpecific() override;

    const char* kind;
    Ref<SceneObject> carriedEffect;
    Ref<SceneObject> holder;  // what a player's camera follows
};

/// Flies along its nose. A player turns it; the computer's turns ever harder towards its kart's target.
class RedeemerMissileScript : public SteeredMissileScript {
public:
    RedeemerMissileScript() : SteeredMissileScript("Redeemer") {}

    Ref<RedeemerUserController> userController;

private:
    void AddUserController() override;
    void AddAIController() override { Object()->AddComponent<RedeemerAIController>(); }
    void Step() override;
    void SteerAsComputer();
    void SteerAsPlayer();

    Vec2 turnLimit;         // degrees per second: to the right, and up
    float horRotation = 0;  // degrees per second
    float verRotation = 0;
    float interpolationSpeed = 0;  // share of the turn to the target done each frame
};

/// Dives along a fixed line. A player slides it about and may boost it; the computer's always boosts.
class DFAMissileScript : public SteeredMissileScript {
public:
    DFAMissileScript() : SteeredMissileScript("DFA") {}

    Ref<DFAUserController> userController;

    void SetMissileVisibility(bool state);

private:
    void AddUserController() override;
    void AddAIController() override { aiController = Object()->AddComponent<DFAAIController>(); }
    void Step() override;
    void SteerAsPlayer();

    Ref<DFAAIController> aiController;
    float horSpeed = 0;  // metres per second
    float verSpeed = 0;
    float speedMultiplier = 1;
    WeaponSound boost;
};

}  // namespace palisk
