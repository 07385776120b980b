// The root of the big-screen interface: the object "_Interface", which survives scene loads. Every panel is one of its
// direct children and is shown and hidden by name. While there is no root, the class-wide operations do nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/interface/PanelScript.h"

namespace palisk {

class Camera;
class Canvas;
class CanvasScaler;
class CustomStandaloneInputModule;
class FadePanelScript;
class GamePanelScript;
class PlayerPanelScript;
class Sprite;
class zAirConsoleUserProgressData;

class Interface : public Component {
public:
    using FadeEndDelegate = std::function<void()>;
    using DelayMethodDelegate = std::function<void()>;

    static inline Ref<Interface> instance;
    static inline Ref<FadePanelScript> fadePanelScript;
    static inline Ref<GamePanelScript> gamePanelScript;
    static inline std::shared_ptr<zAirConsoleUserProgressData> userProgressData;  // the garage wallet

    Ref<CanvasScaler> canvasScaler;
    Ref<PointerEvents> eventSystem;
    Ref<CustomStandaloneInputModule> inputModule;
    Ref<Canvas> canvas;
    std::string currentPanel;
    std::string previousPanel;
    Ref<Camera> interfaceCamera;
    float maxHeight = 1;  // share of the screen's height that the service's bar leaves free
    float yRatio = 1;

    // Panels

    /// Showing makes the panel current; hiding, whichever panel it is, makes the previous one current again.
    static void SetPanelActive(const std::string& aPanelName, bool aState);
    /// Hides a panel whose successor is already shown, and leaves that one current.
    static void Dismiss(const std::string& aPanelName);
    static void HideAllPanels(const std::vector<std::string>& anExclude = {});
    static void Menu();
    static void Missions();
    static void Cups();
    static void Characters();
    static void Cars();
    static void PrimaryWeapons();
    static void SecondaryWeapons();
    static void Loader(bool aState = true);
    static void Preloader(bool aState);
    static void Cinematic(bool aState);
    static void Game();
    static void Results();
    static void TooSlow();
    static void GameOver();

    Ref<PanelScript> GetCurrentPanelScript() const;
    /// Shown or not. The first answer, an empty one too, is kept for the run.
    template <class T>
    static Ref<T> GetPanelScript() {
        if (!instance) return {};
        const auto [entry, isNew] = instance->panels.try_emplace(typeid(T).name());
        if (isNew) entry->second = instance->Object()->GetComponentInChildren<T>(Search::All);
        return entry->second.template As<T>();
    }
    /// A direct child, or nothing.
    static Ref<SceneObject> Get(std::string_view name);
    /// From "Sprites/"; null, with a warning, when it is missing.
    static std::shared_ptr<Sprite> GetSprite(const std::string& spriteName);

    // Fades and tweens

    /// Ends a running fade first, calling its delegate.
    static void Fade(const std::string& aFade, FadeEndDelegate aDelegate = {});
    /// Activates the object and restarts its tweens. `reversePlayback` and `disablePanelWhenDone` have no effect.
    static void PlayZTweens(Ref<SceneObject> go, bool reversePlayback = false, bool includeChildren = true,
                            bool disablePanelWhenDone = false);
    /// Freezes the tweens where they are.
    static void DisableZTweens(Ref<SceneObject> go, bool includeChildren = false);
    /// Activates the object and leaves its tweens stopped at their start.
    static void ResetZTweens(Ref<SceneObject> go, bool reversePlayback = false, bool includeChildren = true,
                             bool disablePanelWhenDone = false);

    // Per-player overlays

    /// A hidden clone of the title's overlay, named `aName` + "Panel", over a viewport given in screen fractions.
    static Ref<PlayerPanelScript> CreatePlayerPanel(const std::string& aName, Rect aRect);
    /// Destroys every overlay. Whoever holds one has an overlay exactly as long as the handle tests true.
    static void ClearPlayerPanels();

    // The garage wallet

    static bool CanAfford(int cost);
    static void Buy(int cost);
    static void UpdateCash(Ref<SceneObject> cash);

    // The rest

    /// A text without a "." is taken as a text key.
    static void OpenURL(std::string url);
    static void Achievement(const std::string& achievementName);
    static void PickUp(const std::string& aPickUp, int anAmount = 0);
    static void ShowWrongWay(bool aState);
    static void ShowStatus(const std::string& /*aStatus*/) {}
    static void UpdatePreviewVehicles() {}
    /// No type has any effect, "AchievementUnlocked", "CheatNearlyAllAchievements" and "GameConsoleNotification"
    /// included.
    static void DisplayNotification(const std::string& /*type*/, const std::string& /*value*/) {}
    static bool GetVisibility();
    static void SetVisibility(bool aState);
    void ToggleCanvas();
    /// These two count real time.
    static void DelayMethod(float aSeconds, DelayMethodDelegate aDelegate);
    static Routine HoldShowResults(float aDuration);

    // On mobile devices the canvas is drawn by its own camera, below the controller service's bar.

    void SetupCamera();
    void UpdateMaxHeight(const std::string& aCode);
    void SetRectAndResolution();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnEscape();

    std::map<std::string, Ref<PanelScript>> panels;
};

}  // namespace palisk
