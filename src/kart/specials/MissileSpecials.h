// The specials that launch a steered missile.
#pragma once

#include "kart/projectiles/SteeredMissiles.h"
#include "kart/specials/SpecialWeaponScript.h"

namespace palisk {

class ParticleSystem;

/// Launches the missile that it shows, its child "RedeemerMissile". A computer kart's only makes the noise.
class RedeemerScript : public SpecialWeaponScript {
public:
    Ref<RedeemerMissileScript> redeemerMissileScript;  // the last one launched

private:
    void InitializeSpecific() override;
    void Activate() override;
    void UpdateCoolDown() override { redeemerMissile->SetActive(!coolDownActive); }

    Ref<SceneObject> redeemerMissile;
};

/// Tilts "ScudCarrier" up, lights "ScudMissile" and runs it up the rail. The duration only starts with the launch.
class MobileRedeemerScript : public SpecialWeaponScript {
public:
    enum class States { Idle, Lift, LaunchDelay, Launch, Upwards, Reset };

    States state = States::Idle;
    Ref<RedeemerMissileScript> redeemerMissileScript;

private:
    static constexpr float liftDuration = 3;  // seconds
    static constexpr float liftAngle = -60;   // degrees
    static constexpr float launchDelay = 2;   // seconds

    void InitializeSpecific() override;
    void Activate() override;
    void Deactivate() override;
    void UpdateActive() override;
    void UpdateCoolDown() override;

    void Tilt(float from, float to);
    void Ignite();
    void RunUp();
    void UpdateLaunchEffect();
    void Launch();

    Ref<SceneObject> scudCarrier;
    Ref<SceneObject> scudMissile;
    Vec3 sourcePosition;  // of the missile on its rail
    Quat sourceRotation;
    Ref<SceneObject> launchEffect;  // until the missile takes it along
    float lifted = 0;               // seconds into the carrier's move
    float waited = 0;               // seconds since the ignition
    float speed = 0;                // metres per second, along the rail
};

/// Calls a missile down from high above the track ahead.
class DFAScript : public SpecialWeaponScript {
public:
    Ref<DFAMissileScript> missile;  // the last one launched

private:
    void Activate() override;
    void Deactivate() override;
    void Launch();
    /// The points on the ground over which the dive starts, and at which it aims.
    std::pair<Vec3, Vec3> ChooseDive() const;
};

}  // namespace palisk
