#pragma once

#include "kart/weapons/VehicleWeaponScript.h"

namespace palisk {

/// A special's entry in the shared text's set "SpecialWeapons". A computer kart's is "AI" + its name, if there is one.
struct SpecialWeaponData {
    Vec2 rotateSpeed;    // of a steered missile, in fifths of its degrees per second: sideways, and up
    float duration = 0;  // seconds left
    float sourceDuration = 0;
    float distance = 0;  // metres from a steered missile to what lies ahead of it
    float coolDown = 0;  // seconds left
    float sourceCoolDown = 0;
    std::vector<int> wayPointOffset;  // path nodes ahead of the target: where a dive starts, and where it aims

    void Initialize() {
        sourceDuration = duration;
        sourceCoolDown = coolDown;
    }
};
REFLECT(SpecialWeaponData, rotateSpeed, duration, coolDown, wayPointOffset);

/// Base of the timed abilities: ready, then active for a while once triggered, then cooling down.
/// While a player's runs, the computer drives the kart and the camera shows the weapon.
class SpecialWeaponScript : public VehicleWeaponScript {
public:
    SpecialWeaponData specialData;
    bool active = false;
    bool coolDownActive = false;
    float stateAsPercentage = 1;  // falls from 1 while active, rises to 1 while cooling down

    void Fire(bool action) final;
    /// Ends it early, if it is active.
    void Reset() final;
    /// Cuts a cool-down short.
    void ReloadOverride() final;

    /// The kart that its own is fighting, else the nearest; empty when it is alone.
    Ref<VehicleScript> Target() const;
    /// Applies a preset to the kart's camera.
    void SetView(std::string_view preset, Ref<SceneObject> target) const;

protected:
    /// A special that works by itself leaves a player the wheel and the view.
    enum class HandOver { DriverAndCamera, None };
    explicit SpecialWeaponScript(HandOver chosen = HandOver::DriverAndCamera) : handOver(chosen) {}

    void InitializeSpecific() override;
    virtual void Activate();
    virtual void Deactivate();
    /// Every active frame: counts the duration down, then gives the control step, even if it has just ended.
    virtual void UpdateActive();
    /// Every frame of the cool-down, after it has been counted down.
    virtual void UpdateCoolDown() {}
    virtual void ControlSpecialWeaponUser() {}
    virtual void ControlSpecialWeaponAI() {}

    bool IsAI() const;
    /// The part of Activate that every special shares.
    void StartTiming();
    void CountDuration();
    void Control() { IsAI() ? ControlSpecialWeaponAI() : ControlSpecialWeaponUser(); }
    void HandOverDriver() const;
    static void SetCursorCaptured(bool captured);
    /// The named object of this weapon, else of its kart. Throws when neither has it.
    Ref<SceneObject> Part(std::string_view name) const;

    Ref<SceneObject> cameraObject;  // what the weapon's camera preset follows

private:
    void UpdateSpecific() final;
    void CountCoolDown();
    bool TakeAmmo() final { return true; }

    HandOver handOver;
};

}  // namespace palisk
