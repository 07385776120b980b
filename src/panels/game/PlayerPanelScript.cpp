/*
 * Prepares an overlay, fits it to its player's view and runs the get-ready sequence. SetAndAlign
 * remembers the view, so that OnFrame can fit it again when the resolution changes. The sequence
 * ends in SkipSequence, which shows the elements of play and starts the delayed announcement if
 * one is pending. Fades are stepped in OnFrame and cleared shortly after they end.
 */
#include "panels/game/PlayerPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "engine/ui/UiRect.h"
#include "framework/debug/Debug.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/screen/ScreenUtils.h"

namespace palisk {

REGISTER_CLASS(PlayerPanelScript, PanelScript);

namespace {
constexpr float kCanvasHeight = 1080;  // units of the overlays' frame, at every shape of window
constexpr const char* kClearingFade = "ClearEndedFade";
}  // namespace

void PlayerPanelScript::SetAndAlign(float x, float y, float width, float height) {
    sourceRect = {x, y, width, height};
    screenSize = ScreenUtils::GetScreenResolution();
    // The shorter side scales the whole overlay, and the size is divided by it to make up for
    // that. On a 1920 by 1080 screen a view 1 wide and 0.5 high gives a scale of 0.5 and a size of
    // 3840 by 1080, drawn as 1920 by 540.
    const float scale = std::min(width, height);
    Object()->SetLocalScale({scale, scale, 1});
    // An empty view or a screen without height would lead to a division by zero; the rectangle
    // then keeps its last values.
    if (scale <= 0 || screenSize.y <= 0) return;

    const Vec2 canvas(screenSize.x / screenSize.y * kCanvasHeight, kCanvasHeight);
    const Ref<UiRect> rect = UiRect::Of(Object());
    rect->anchor = UiRect::Anchor::BottomLeft;
    rect->position = canvas * sourceRect.Min();
    rect->size = canvas * sourceRect.Size() / scale;
}

void PlayerPanelScript::InitializeSpecific() {
    PrepareElements();
    fadePanel = Child("Fade");
    DeactivateAllFades();
    ShowChildren(false);
    // Set once the elements have been found and before handlers are registered, as a handler may
    // touch them from then on.
    initialized = true;
    // Preparation is repeated at later showings, so the handlers are removed first lest they be
    // registered twice.
    DeRegisterCallbacks();
    RegisterCallbacks();
    RefreshElements();
}

void PlayerPanelScript::OnDestroy() { DeRegisterCallbacks(); }

Routine PlayerPanelScript::Sequence() {
    LogStep("Sequence().");
    if (Game::helpers.skipPrepare) {
        SkipSequence();
        co_return;
    }
    sequenceInProgress = true;
    Show("Vignet");
    Fade("FadeFromBlack");
    co_await Seconds(2);
    Show("GetReady");
    co_await Seconds(1);
    Show("PlayerName");
    co_await Seconds(1);
    Show("Goal");
    co_await Seconds(3);
    for (const char* element : {"GetReady", "PlayerName", "Goal"}) Hide(element);
    // Must precede SkipSequence, which starts the announcement only while this is set.
    readyUnannounced = true;
    SkipSequence();
}

void PlayerPanelScript::SkipSequence() {
    LogStep("SkipSequence().");
    ShowElements();
    EndSequence();
    if (readyUnannounced) Run(AnnounceReady());  // again after a pause has cut the last second short
}

Routine PlayerPanelScript::AnnounceReady() {
    co_await Seconds(1);
    // Several of these routines may be waiting after repeated calls of SkipSequence; the exchange
    // lets just the first raise the event.
    if (std::exchange(readyUnannounced, false)) OnSequenceSkipped();
}

void PlayerPanelScript::OnFrame() {
    if (ScreenUtils::GetScreenResolution() != screenSize) SetAndAlign(sourceRect);
    UpdateElements();
    if (fadePlayer.Step()) Run(ClearEndedFade(), kClearingFade);
}

void PlayerPanelScript::Fade(const std::string& aFadeName, std::function<void()> aDelegate) {
    if (!fadePanel) return;
    // A clearing still pending from the previous fade would wipe out the new one.
    StopRoutine(kClearingFade);
    fadePlayer.Play(fadePanel, aFadeName, std::move(aDelegate));
}

// Waits for two frame ends before clearing, and a new Fade within that time cancels it.
Routine PlayerPanelScript::ClearEndedFade() {
    co_await EndOfFrame();
    co_await EndOfFrame();
    DeactivateAllFades();
}

void PlayerPanelScript::DeactivateAllFades() {
    if (fadePanel) fadePlayer.Clear(fadePanel);
}

void PlayerPanelScript::ShowFail() {
    ShowChildren(false);
    Play("GameOver");
    Audio::PlaySFX("Interface/Finish");
}

void PlayerPanelScript::ShowSucces() {
    ShowChildren(false);
    Play("Success");
}

void PlayerPanelScript::ShowFinish() { Debug::Log("ShowFinish is not used anymore. Use ShowSucces"); }
void PlayerPanelScript::PickUp(const std::string&) { Debug::Log("NOT USED?"); }

std::shared_ptr<Sprite> PlayerPanelScript::GetPlayerBackgroundSprite(int location) {
    constexpr const char* kSprites[] = {"PlayerBackgroundDark", "PlayerBackgroundBlue", "PlayerBackgroundYellow",
                                        "PlayerBackgroundGreen", "PlayerBackgroundRed"};
    // Index 0 doubles as the fallback, so -1 and 5 both give the dark sprite.
    return Interface::GetSprite(kSprites[location > 0 && location < std::ssize(kSprites) ? location : 0]);
}

}  // namespace palisk
