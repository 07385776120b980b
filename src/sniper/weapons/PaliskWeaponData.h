#pragma once

#include "combat/damage/HitData.h"
#include "controller/title/PaliskWeaponNames.h"
#include "sniper/weapons/SniperArmsScript.h"

namespace palisk {

class Animator;
class ProjectileScript;
class Renderer;
class SniperScript;
class Sprite;

/// A weapon, from the resource "<kind>/<name>". Each post has a copy of its own, which holds its ammunition and,
/// while it is in hand, its arms and model. Its state follows the arms' animation: a trigger starts an act and an
/// animation event ends it.
class PaliskWeaponData : public Asset {
public:
    /// Each is also the name of its animator trigger.
    enum class States { Ready, Holster, Idle, Fire, Reload };

    std::string name = "None";
    std::string displayName;
    PaliskWeaponNames::MetaTypes metaType = PaliskWeaponNames::MetaTypes::Primary;  // follows from the name
    PaliskWeaponNames::Types type = PaliskWeaponNames::Types::Sniper;
    States state = States::Idle;
    States previousState = States::Ready;

    bool hasArms = true;
    std::string prefab = "None";
    Vec3 offset{0.1f, -0.3f, 0.5f};  // of the mount from the camera

    bool hasScope = true;
    bool inScopeMode = false;
    std::shared_ptr<Sprite> scopeSprite;
    float scopeScale = 1;
    float actualScopeScale = 1;  // for the view's shape
    bool hasScopeNoise = false;
    Color noiseColor = kWhite;
    float defaultFov = 40;  // vertical, degrees
    float scopeFov = 7;
    float actualScopeFov = 7;  // for the view's shape

    float originalRof = 20;  // thirtieths of a second between shots
    float rof = 0;           // seconds until the next
    float sourceRof = 0;
    bool resetRofOnRelease = false;
    std::string projectile = "Bullet";
    float damage = 6;
    float recoil = 1;  // degrees

    bool removeWhenEmpty = false;
    bool autoReload = true;
    int clipAmmo = 5;
    int sourceClipAmmo = 0;
    bool infiteAmmo = true;
    int clips = 3;
    int sourceClips = 0;
    bool infiniteClips = true;
    float maxReloadDuration = 1;  // only its ratio to the next counts: the animation sets the time
    float reloadDuration = 1;

    // The bars of its card, 0..1.
    float damageStat = 1;
    float ammoStat = 1;
    float reloadStat = 1;

    // Kept with the record; play reads none of them.
    bool hasMiscStats = true, hasPerks = true;
    float kickbackPower = 0.5f, kickbackRecover = 0.1f;
    int shotsFired = 0, killsMade = 0;
    std::string perk1 = "Unkown", perk2 = "Unkown";

    Ref<SniperScript> sniperScript;
    Ref<SniperArmsScript> sniperArmsScript;
    Ref<Animator> animator;
    Ref<SceneObject> weaponLocationDummy, armsAnimator, arms, weaponDummy, weapon;
    std::vector<Ref<Renderer>> renderers;

    Event<> OnWeaponReadied;
    Event<> OnWeaponHolstered;
    Event<> OnWeaponFire;   // the animation starts...
    Event<> OnWeaponFired;  // ... and ends
    Event<> OnWeaponReload;
    Event<> OnWeaponReloaded;

    void OnLoaded() override;
    /// Whether it calls in a strike.
    bool IsSpecial() const { return type == PaliskWeaponNames::Types::Special; }

    /// Takes it in hand: builds arms and model on the mount. Destroy removes them again.
    virtual void Initialize(Ref<SniperScript> aSniperScript, Ref<SceneObject> aWeaponLocationDummy);
    virtual void Destroy();
    /// Every frame in hand, with where the post hands the shot from (a shot leaves from the barrel), the aimed point
    /// and what lies there. True when it went off.
    virtual bool UpdateWeapon(bool /*aFire*/, Vec3 /*aSourcePosition*/, Vec3 /*aTargetPosition*/, const HitData&) {
        return false;
    }

    void SetState(States aState);
    void HandleAnimationEvent(SniperArmsScript::Events anEvent);
    void SetupAnimationsSpeed();
    std::string GetAnimationName() const;
    bool IsAnimationPlaying(std::string_view anAnimationName) const;

    /// A weapon without a scope tells the overlay so.
    bool AllowScope() const;
    void SetScope(bool aState);
    void UpdateFovAndScale();

    bool IsEmpty() const { return clipAmmo <= 0 && clips <= 0; }
    /// Whether it is due to reload by itself.
    bool CheckForReload() const { return clipAmmo <= 0 && clips > 0 && autoReload; }
    void StartReload();
    /// Fills the clip at once.
    void Reload();

    void Show();
    void Hide();
    void UpdateStatsFromSaveData(int) {}

    /// Keeps a player's shot from hurting the operators and the mission's target.
    static void SpareOwnSide(ProjectileScript& shot);

protected:
    /// Adds to the model before its renderers are listed.
    virtual void FitModel() {}
    /// Counts the time to the next shot down; true when one may go now.
    bool TriggerBites(bool aFireInput);
    void SpendShot();

private:
    void BuildArms();
};
REFLECT_ENUM(PaliskWeaponData::States, Ready, Holster, Idle, Fire, Reload);

}  // namespace palisk
