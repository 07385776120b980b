// The overlay over one sniper's view: crosshair and scope, health, weapons, counters and notices.
//
// It must be bound to a post before it is first shown. Until then everything but the binding is ignored, so a mission
// may tell all overlays of a change without asking which of them have been seen yet.
#pragma once

#include "sniper/posts/SniperOverlay.h"

namespace palisk {

class PaliskChallengeBattleData;
class PaliskWeaponData;
class zAirConsoleUser;
struct UserResultsData;

class SniperPlayerPanelScript : public SniperOverlay {
public:
    static constexpr float healthAlertThreshold = 0.5f;  // share of a post's health

    Ref<SniperScript> sniperScript;
    int sniperLocation = 1;  // 1 to 4
    std::shared_ptr<zAirConsoleUser> airConsoleUser;
    bool inScope = false;
    bool showPositionTutorial = false;  // free posts are pointed out

    void SetSniperScript(Ref<SniperScript> sniper, bool resubscribe) override;
    void RegisterCallbacks() override;
    void DeRegisterCallbacks() override;

    /// Redraws the row of posts. Its own post as `moved` also ends the position hints and fades the view in.
    void UpdatePositions(Ref<SniperScript> moved) override;
    void ResetTutorial();

    void SetScope(bool on) override;
    void SetScopeSprite(std::shared_ptr<Sprite> sprite, float scale, Color noiseColor) override;
    void ShowNoScope() override;

    /// The text "Message" + name + "Text", across the middle of the view.
    void ShowMessage(const std::string& name) override;
    /// The text "PickUp" + name + "Text", and the extra text after it.
    void ShowPickUp(const std::string& name, const std::string& extra) override;

    void ShowFail() override;

private:
    void PrepareElements() override;
    void RefreshElements() override;
    void ShowElements() override;
    void UpdateElements() override;

    /// The handler ignores the event's arguments, and is not called before the first preparation.
    template <class... Args, class Handler>
    void Listen(Event<Args...>& event, Handler handler);
    void ShowElementSet(bool scoped, bool shown);
    void SetSprite(std::string_view path, std::shared_ptr<Sprite> sprite) const;
    /// In game time, in place of the pending call of that name.
    void Schedule(std::string_view name, float seconds, std::function<void()> call);

    void DrawPost(int location);
    void UpdateHealth();
    void UpdateTeamHealth();
    void UpdateTargetHealth();
    void OnDamageReceived();
    void OnDiedReceived() { ShowFail(); }
    void HideTarget();

    void OnWeaponSwitch();
    void OnWeaponSwitched();
    void ForgetWeapon();
    void UpdateWeapons();
    void UpdateAmmo();
    void ShowReloading();
    void HideReloading();

    void UpdateWave();
    void UpdateEnemyCounter();
    void UpdateCash();
    void UpdateKillCounter();
    void SetCounter(const std::string& counter, std::string text);
    void OnKillStreakCounter(int kills);

    // What the handlers were added to, which is not always what is current when they are removed.
    std::weak_ptr<PaliskChallengeBattleData> challengeBattleData;
    std::weak_ptr<UserResultsData> watchedResults;
    std::weak_ptr<PaliskWeaponData> watchedWeapon;
    Ref<SniperScript> watchedSniper;

    bool failed = false;  // only "GameOver" is left
};

}  // namespace palisk
