#pragma once

#include "engine/physics/Physics.h"
#include "framework/utils/ObjectSpawnData.h"
#include "sniper/characters/CharacterScript.h"
#include "sniper/posts/SniperCharacterData.h"
#include "sniper/posts/SniperOverlay.h"
#include "sniper/posts/Snipers.h"
#include "sniper/weapons/PaliskWeaponData.h"

namespace palisk {

class Camera;
class CameraScript;
class SniperControllerScript;
struct CameraSniperData;

/// One of a mission's four posts: an operator who can be shot, and for the player who holds it a view, an aim and
/// weapons. The view never turns: the aim moves over the wide view, or over the zoomed one that the scope opened on.
class SniperScript : public CharacterScript {
public:
    using Weapon = std::shared_ptr<PaliskWeaponData>;

    std::shared_ptr<SniperCharacterData> sniperData;  // the same record as `data`
    UserPtr airConsoleUser;                           // a placeholder on an unmanned post
    int location = 0;                                 // 1 to 4
    bool active = false;                              // a real player is at it
    bool isAI = false;
    bool allowInput = false;
    bool isInSnipeMode = false;
    Ref<SniperControllerScript> controller;
    Ref<SniperOverlay> playerPanelScript;

    Ref<SceneObject> operatorObject, fireDummy, muzzleFlashObject;
    std::vector<Ref<Renderer>> operatorRenderers;
    std::vector<Ref<SceneObject>> operatorTargets;  // head and body

    std::vector<Weapon> weapons;
    Weapon currentWeapon;
    int weaponIndex = 0;  // of the weapon in hand, or being switched to
    int previousWeaponIndex = 0;
    bool allowWeaponSwitch = true;
    bool weaponInstaSwitch = false;
    bool limitSpecialWeapons = true;  // to one
    Ref<SceneObject> weaponLocationHelper;

    Ref<CameraScript> cameraScript;
    Ref<Camera> camera;
    std::shared_ptr<CameraSniperData> cameraSniperData;
    ObjectSpawnData spawnData;  // the pose of the wide view

    Vec3 viewportPosition;  // the aim, 0..1 from the view's lower left corner
    Vec3 sourceViewportStartPosition;
    Vec3 targetPosition;  // the world point under it
    Vec3 targetDirection;
    Ref<SceneObject> worldHelper;  // kept at that point
    bool hasHit = false;
    RayHit hit;
    HitData hitData;
    Vec3 weaponDirection;  // of the held weapon, never above the level
    Vec3 startPosition;    // handed to the weapon as the shot's source
    Vec3 direction;        // from there to the aimed point

    // Taken at the last scope-in: the point under the aim, its offset from the view's centre line, and the distance.
    Vec3 storedTarget;
    Vec3 storedDirection;
    float storedLength = 0;
    Vec3 camPosDistance;  // the point on the centre line at the aimed distance
    Vec3 screenDirection;
    float distance = 0;
    float screenLength = 0;

    Event<const DamageData&> OnDamaged;  // and still alive
    Event<const DamageData&> OnDied;
    Event<const DamageData&> OnHealthRestored;
    Event<Weapon> OnWeaponSwitch;    // with the weapon being put away
    Event<Weapon> OnWeaponSwitched;  // with the new one

    // Set-up: spawn data and camera come before Initialize.
    void AddSpawnData(Ref<SceneObject> anAnchor);
    void AddCamera(Ref<CameraScript> aCameraScript);
    void Initialize(std::shared_ptr<CharacterData> aCharacterData) override;
    void AddController(Snipers::Controllers aController);
    void AddPlayerPanel(Ref<PlayerPanelScript> aPlayerPanelScript);
    /// Without `aForceDelete`, only that of an active post.
    void RemovePlayerPanel(bool aForceDelete);
    bool HasPlayerPanel() const { return bool(playerPanelScript); }
    bool HasCamera() const { return bool(cameraScript); }
    void Destroy() { Snipers::DeRegister(this); }

    /// Only a real player can take a post.
    void Enable() { Enable(airConsoleUser); }
    void Enable(UserPtr anAirConsoleUser);
    void Disable() { Disable(airConsoleUser); }
    void Disable(UserPtr anAirConsoleUser);
    /// Input opens when the weapon is up.
    void GetReady();
    void StandDown();

    void ToggleScope(bool aState);
    void UpdateInput();
    void ResetInput();

    void AddWeapon(const std::string& aWeapon, bool aSwitchWeapon);
    void RemoveWeapon(std::string_view aWeapon);
    void RemoveSpecialWeapons();
    /// These two do nothing while scoped in, or while the weapon is busy.
    void NextWeapon();
    void PreviousWeapon();
    void ReturnToPreviousWeapon();
    std::string GetWeaponName(PaliskWeaponNames::MetaTypes aSlot) const;

    void ShowOperator();
    void HideOperator();
    /// A random point on the operator for an enemy to aim at.
    Ref<SceneObject> GetOperatorTarget() const;

    bool Damage(DamageData& aDamageData) override;
    bool Die(DamageData& aDamageData) override;
    /// Does not revive.
    void RestoreHealth();

private:
    void OnFrame() override;
    void OnDisable() override;

    void CreateWeaponMount();
    void CreateOperator();
    void UpdatePositionAndDirection(bool aForceNoHit = false);
    void UpdateWeapon();
    void ScopeCamera(bool aState);
    void ZoomIn();
    void ZoomOut();
    void OnGetReady();

    void RepairSwitchLock(std::string_view asker);
    void StepWeapon(int step);
    void SwitchWeapon(bool anInstantOverride);
    void SetWeapon(int anIndex);
    void OnHolstered() { SetWeapon(weaponIndex); }
    void WeaponSet();
};

/// On the operator's body: hands its hits to the post.
class SniperCharacterScript : public CharacterScript {
public:
    Ref<SniperScript> sniperScript;

    using CharacterScript::Initialize;
    void Initialize(Ref<SniperScript> aSniperScript, std::shared_ptr<SniperCharacterData> aSniperCharacterData);
    bool Damage(DamageData& aDamageData) override { return sniperScript->Damage(aDamageData); }
};

/// On a post's camera. While that draws, it shows only this post's first-person weapon and every body but its own.
class CameraRenderSniper : public Component {
public:
    Ref<SniperScript> sniperScript;

    void Initialize(Ref<SniperScript> aSniperScript);

private:
    void OnPreCull();
    void OnPostRender();
};

}  // namespace palisk
