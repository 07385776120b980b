/*
 * Shows and hides the named child panels of one interface object, and gives the rest of the game
 * static calls to do so. Panel changes mostly go through SetPanelActive, which also records the
 * current and previous panel; Escape uses that record to choose a button. OnCreate has to run
 * first, as it sets the shared instance and finds the panel scripts; before that, panel calls do
 * nothing. OnFirstFrame adds the wallet and, on mobile platforms, a camera that leaves room for
 * the service's bar.
 */
#include "framework/interface/Interface.h"

#include "camera_audio/audio/Audio.h"
#include "controller/achievements/AchievementUnlockedPanelScript.h"
#include "controller/players/zAirConsoleUserProgressData.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/branding/Branding.h"
#include "framework/debug/Debug.h"
#include "framework/extensions/StringExtensions.h"
#include "framework/game/Game.h"
#include "framework/interface/CustomStandaloneInputModule.h"
#include "framework/interface/FadePanelScript.h"
#include "framework/localization/ZLocalization.h"
#include "framework/text/TextUtils.h"
#include "framework/time/RealTimeCall.h"
#include "framework/tweens/ZTweener.h"
#include "framework/widgets/Atlas.h"
#include "panels/game/GamePanelScript.h"
#include "panels/game/PlayerPanelScript.h"
#include "service/PhoneService.h"

namespace palisk {

REGISTER_CLASS(Interface, Component);

namespace {

constexpr int kStartingWallet = 100000;
constexpr int kCanvasHeight = 1080;

// Pairs a panel with the button that Escape presses on it. With `skipsIntro`, the panel's sequence
// is skipped before the press.
struct EscapeAction {
    std::string_view panel;
    const char* button;
    bool skipsIntro = true;
};
constexpr EscapeAction kEscapeActions[] = {
    {"MenuPanel", "ApplicationQuit", false}, {"MissionsPanel", "BackButton"},
    {"CharactersPanel", "BackButton"},       {"CarsPanel", "BackButton"},
    {"ParentalPanel", "BackButton"},         {"GamePanel", "PauseButton"},
    {"ResultsPanel", "QuitButton"},
};

// Hiding comes first because it sets currentPanel back to previousPanel. The other way round,
// hiding `from` would make it current again although it is no longer shown.
void Switch(const std::string& from, const std::string& to) {
    Interface::SetPanelActive(from, false);
    Interface::SetPanelActive(to, true);
}

/// Disabled ones too: a tween that has finished has switched itself off.
std::vector<Ref<ZTweener>> TweensOf(Ref<SceneObject> object, bool includeChildren) {
    return includeChildren ? object->GetComponentsInChildren<ZTweener>() : object->GetComponents<ZTweener>();
}

}  // namespace

void Interface::OnCreate() {
    instance = this;
    Object()->KeepAcrossScenes();
    canvasScaler = GetComponent<CanvasScaler>();
    const Ref<SceneObject> events = SceneObject::FindInScene("_EventSystem");
    eventSystem = events->GetOrAddComponent<PointerEvents>();
    events->KeepAcrossScenes();
    inputModule = events->GetComponent<CustomStandaloneInputModule>();
    canvas = GetComponent<Canvas>();
    fadePanelScript = Object()->Require("FadePanel")->GetComponent<FadePanelScript>();
    gamePanelScript = Object()->Require("GamePanel")->GetComponent<GamePanelScript>();
    interfaceCamera = Object()->Require("InterfaceCamera")->GetComponent<Camera>();

    // Runs after the lookups above and before the FPS panel is shown, which this loop would
    // otherwise hide again.
    for (const Ref<SceneObject>& child : Object()->Children()) child->SetActive(false);
    if (Game::helpers.showFPS) Object()->Require("FPSPanel")->SetActive(true);
    // Gives the first hide a panel to fall back on, before any panel has been shown.
    previousPanel = "MenuPanel";
    AtlasManager::Initialize();
    Debug::Log("[Interface] Available.");
}

void Interface::OnFirstFrame() {
    if (Game::platform.isMobile && !Game::helpers.disableUIBar) {
        PhoneService::Get().OnReady.Add(this, &Interface::UpdateMaxHeight);
        SetupCamera();
        // Applies the bar height known now; the subscription above repeats this when the service
        // reports ready. The text argument is ignored, so an empty one will do.
        UpdateMaxHeight({});
    }
    userProgressData = std::make_shared<zAirConsoleUserProgressData>();
    userProgressData->money = kStartingWallet;
}

void Interface::OnFrame() {
    if (Input::GetKeyUp(Key::Escape)) OnEscape();
}

void Interface::OnEscape() {
    const auto action = std::ranges::find(kEscapeActions, currentPanel, &EscapeAction::panel);
    const Ref<PanelScript> panel = GetCurrentPanelScript();
    // Panels outside the table, such as "CupsPanel", don't react to Escape.
    if (!panel || action == std::end(kEscapeActions)) return;
    if (action->skipsIntro) panel->SkipSequence();
    panel->OnButton(action->button);
}

// Remembers one step back, not a full history. Showing B over A makes A previous and B current;
// hiding B makes A current again, but does not activate A's object.
void Interface::SetPanelActive(const std::string& aPanelName, bool aState) {
    if (!instance) return;
    Debug::Log("[Interface] SetPanelActive received: {}, state: {}", aPanelName, aState ? "True" : "False");
    // Even a request to hide a panel turns the canvas back on, and so undoes SetVisibility(false).
    instance->canvas->SetEnabled(true);
    const Ref<SceneObject> panel = Get(aPanelName);
    if (!panel) {
        Debug::LogWarning("[Interface] SetPanelActive: {} cannot be found. Does it exist as a child of _Interface?",
                          aPanelName);
        return;
    }
    if (aState) instance->previousPanel = instance->currentPanel;
    // This fallback happens whichever panel is hidden, also one that isn't current. Use Dismiss
    // where the current panel has to stay current.
    instance->currentPanel = aState ? panel->name : instance->previousPanel;
    panel->SetActive(aState);
}

// Hides a panel that may lie beside the current one. Dismissing "LoaderPanel" while "GamePanel" is
// current leaves "GamePanel" current; dismissing the current panel itself falls back to the
// previous one.
void Interface::Dismiss(const std::string& aPanelName) {
    if (!instance) return;
    const std::string successor = instance->currentPanel;
    SetPanelActive(aPanelName, false);
    if (successor != aPanelName) instance->currentPanel = successor;
}

void Interface::HideAllPanels(const std::vector<std::string>& anExclude) {
    if (!instance) return;
    for (const Ref<PanelScript>& panel : instance->Object()->GetComponentsInChildren<PanelScript>()) {
        if (panel && std::ranges::count(anExclude, panel->Object()->name) == 0)
            SetPanelActive(panel->Object()->name, false);
    }
}

void Interface::Menu() { Switch("MissionsPanel", "MenuPanel"); }

void Interface::Missions() {
    SetPanelActive("MenuPanel", false);
    Switch("CustomizeTeamPanel", "MissionsPanel");
}

void Interface::Cups() { Switch("MenuPanel", "CupsPanel"); }
void Interface::Characters() { SetPanelActive("MissionsPanel", false); }
void Interface::Cars() { Switch("MissionsPanel", "CustomizeTeamPanel"); }
void Interface::PrimaryWeapons() { Switch("CarsPanel", "PrimaryWeaponsPanel"); }
void Interface::SecondaryWeapons() { Switch("PrimaryWeaponsPanel", "SecondaryWeaponsPanel"); }

void Interface::Loader(bool aState) {
    // The preloader is spared, so it can stay up while the loader is switched beneath it.
    HideAllPanels({"PreloaderPanel"});
    SetPanelActive("LoaderPanel", aState);
}

void Interface::Preloader(bool aState) { SetPanelActive("PreloaderPanel", aState); }
void Interface::Cinematic(bool aState) { SetPanelActive("CinematicPanel", aState); }

// Shares its name with the game root, but `Game::platform` in the other methods still finds the
// class, as lookup before `::` ignores functions.
void Interface::Game() {
    SetPanelActive("LoaderPanel", false);
    // Cleared before the panel is shown, so that a skip from an earlier round doesn't carry over
    // into this one.
    if (gamePanelScript) gamePanelScript->sequenceSkip = false;
    SetPanelActive("GamePanel", true);
}

void Interface::Results() { Switch("GamePanel", "ResultsPanel"); }
void Interface::TooSlow() { Switch("GamePanel", "TooSlowPanel"); }
void Interface::GameOver() { Switch("GamePanel", "GameOverPanel"); }

// Null when no object has the current name or when it holds no PanelScript, so callers have to
// check.
Ref<PanelScript> Interface::GetCurrentPanelScript() const {
    const Ref<SceneObject> panel = Object()->FindDeep(currentPanel);
    return panel ? panel->GetComponentInChildren<PanelScript>() : nullptr;
}

// Looks through direct children only and returns the first exact match. An object nested deeper is
// not found, and neither SetPanelActive nor Achievement can reach it.
Ref<SceneObject> Interface::Get(std::string_view name) {
    if (!instance) return {};
    for (const Ref<SceneObject>& child : instance->Object()->Children()) {
        if (child->name == name) return child;
    }
    return {};
}

std::shared_ptr<Sprite> Interface::GetSprite(const std::string& spriteName) {
    auto sprite = Resources::Find<Sprite>("Sprites/" + spriteName);
    if (!sprite) Debug::LogWarning("[InterfaceScript] GetSprite could not load sprite: Sprites/{}", spriteName);
    return sprite;
}

// Without a fade panel the delegate is dropped, not called, so nothing that must happen should
// depend on it alone.
void Interface::Fade(const std::string& aFade, FadeEndDelegate aDelegate) {
    if (fadePanelScript) fadePanelScript->Fade(aFade, std::move(aDelegate));
}

void Interface::PlayZTweens(Ref<SceneObject> go, bool, bool includeChildren, bool) {
    go->SetActive(true);
    for (const Ref<ZTweener>& tween : TweensOf(go, includeChildren)) {
        // Switching off and on again restarts a tween that is still running as well as one that
        // has finished.
        tween->SetEnabled(false);
        tween->SetEnabled(true);
    }
}

void Interface::DisableZTweens(Ref<SceneObject> go, bool includeChildren) {
    for (const Ref<ZTweener>& tween : TweensOf(go, includeChildren)) tween->SetEnabled(false);
}

// Rewinds the tweens without starting them, unlike PlayZTweens, but likewise leaves the object
// active. The unnamed flags have no effect in either.
void Interface::ResetZTweens(Ref<SceneObject> go, bool, bool includeChildren, bool) {
    go->SetActive(true);
    for (const Ref<ZTweener>& tween : TweensOf(go, includeChildren)) {
        tween->ResetToBegin();
        tween->SetValue();  // ResetToBegin alone would take the present value for the start
        tween->Sample(0);
    }
}

Ref<PlayerPanelScript> Interface::CreatePlayerPanel(const std::string& aName, Rect aRect) {
    if (!gamePanelScript) return {};
    const Ref<SceneObject> players = gamePanelScript->Object()->Require("Players");
    // The first child of "Players" is the pattern for the overlays and has to exist. A player
    // "Ann" gets a copy named "AnnPanel".
    const Ref<SceneObject> clone = players->Child(0)->Clone(players);
    clone->name = aName + "Panel";
    const Ref<PlayerPanelScript> overlay = clone->GetComponent<PlayerPanelScript>();
    overlay->SetAndAlign(aRect);
    return overlay;
}

void Interface::ClearPlayerPanels() {
    if (!gamePanelScript) return;
    const Ref<SceneObject> players = gamePanelScript->Object()->Require("Players");
    // Starts at 1 to keep the pattern that CreatePlayerPanel clones.
    for (int i = 1; i < players->ChildCount(); ++i) players->Child(i)->Destroy();
}

bool Interface::CanAfford(int cost) { return userProgressData && userProgressData->money >= cost; }

// Takes the cost without looking at the balance, so ask CanAfford first. From 100000, a cost of
// 2500 leaves 97500.
void Interface::Buy(int cost) {
    if (!userProgressData) return;
    userProgressData->money -= cost;
    Audio::PlaySFX("Interface/Buy");
}

void Interface::UpdateCash(Ref<SceneObject> cash) {
    if (!cash || !userProgressData) return;
    PlayZTweens(cash);
    cash->Require("Text")->GetComponent<Label>()->text = TextUtils::FormatMoney(userProgressData->money);
}

void Interface::OpenURL(std::string url) {
    if (url.empty()) return Debug::LogWarning("[Interface] OpenURL called, but the url was empty!");
    if (!Branding::Current().clickableLinks) {
        return Debug::LogWarning("[Interface] OpenURL called, but clickableLinks was false!");
    }
    // Text without a dot can't be an address, so it is taken as a localization key and replaced by
    // its translation.
    if (!Contains(url, ".")) url = ZLocalization::Get(url);
    if (Game::platform.currentPlatform == GamePlatformData::SupportedPlatforms::WebGL) {
        return Debug::Log("[Interface] OpenURL called, using HTMLHelper.OpenWindow: {}", url);
    }
    Debug::Log("[Interface] OpenURL called, using Application::OpenUrl: {}", url);
    // The check comes first, so text that isn't a URL never reaches the platform call; both
    // failures end in the same warning.
    if (!StringExtensions::IsURL(url) || !Application::OpenUrl(url))
        Debug::LogWarning("[Interface] OpenURL could not open: {}", url);
}

void Interface::Achievement(const std::string& achievementName) {
    const Ref<SceneObject> panel = Get("AchievementUnlockedPanel");
    if (!panel) return;
    // Activated directly, not through SetPanelActive, so the current panel stays as it was and
    // Escape still acts on it.
    panel->SetActive(true);
    panel->GetComponent<AchievementUnlockedPanelScript>()->Achievement(achievementName);
}

// Pick-ups that arrive while the game panel is hidden are ignored, not kept for later.
void Interface::PickUp(const std::string& aPickUp, int anAmount) {
    if (gamePanelScript && gamePanelScript->Object()->IsActive()) gamePanelScript->PickUp(aPickUp, anAmount);
}

void Interface::ShowWrongWay(bool) { Debug::Log("ShowWrongWay not implemented at the moment."); }
bool Interface::GetVisibility() { return instance && instance->canvas->IsEnabled(); }

// Hides or shows the whole canvas and leaves the panels' own states and the current panel
// untouched.
void Interface::SetVisibility(bool aState) {
    if (instance) instance->canvas->SetEnabled(aState);
}

void Interface::ToggleCanvas() { canvas->SetEnabled(!canvas->IsEnabled()); }

// The wait is in real time, so a paused game doesn't hold it up. Without an instance the delegate
// is never called.
void Interface::DelayMethod(float aSeconds, DelayMethodDelegate aDelegate) {
    if (instance) instance->Run(CallAfterRealSeconds(aSeconds, std::move(aDelegate)));
}

Routine Interface::HoldShowResults(float aDuration) { co_await RealSeconds(aDuration); }

void Interface::SetupCamera() {
    interfaceCamera->Object()->SetActive(true);
    interfaceCamera->SetEnabled(true);
    // Drawn through the camera, the canvas follows the camera's rect, which is how
    // SetRectAndResolution makes room for the bar.
    canvas->renderMode = Canvas::RenderMode::Camera;
    canvas->camera = interfaceCamera;
}

void Interface::UpdateMaxHeight(const std::string&) {
    if (Game::helpers.disableUIBar) return;
    const int bar =
        Game::helpers.overrideUIBar ? Game::helpers.UIBarSize : std::max(int(PhoneService::Get().BarHeight()), 0);
    // A bar of 108 gives (1080 - 108) / 1080 = 0.9 of the height. The cast is needed, as
    // whole-number division would give 0.
    maxHeight = float(kCanvasHeight - bar) / kCanvasHeight;
    SetRectAndResolution();
}

void Interface::SetRectAndResolution() { interfaceCamera->rect.height = maxHeight; }

}  // namespace palisk
