/*
 * Fills the panel from the incoming challenge, then waits in turn for the download, the scene and,
 * if one is due, the advert. A fade to black follows, and its callback calls SkipSequence, which
 * takes the loader down and starts the challenge. Progress reaches the bar through an AssetBundles
 * event, subscribed to during preparation and released at shutdown.
 */
#include "panels/loading/LoaderPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "controller/adverts/Advertisements.h"
#include "controller/title/Vantor.h"
#include "engine/ui/Image.h"
#include "framework/flow/AssetBundles.h"
#include "framework/flow/ChallengeData.h"
#include "framework/flow/GameMode.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "panels/PanelParts.h"

namespace palisk {

REGISTER_CLASS(LoaderPanelScript, AirConsolePanelScript);

namespace {

constexpr int kTips = 10;

// Gives an empty ChallengeData when the game mode has no challenge, so callers can read its fields
// without a null test.
const ChallengeData& Incoming() {
    static const ChallengeData none;
    return GameMode::gameModeData && GameMode::gameModeData->challengeData ? *GameMode::gameModeData->challengeData
                                                                           : none;
}

}  // namespace

void LoaderPanelScript::SetViews() {
    zAirConsole::instance->SetViews(Incoming().subType == Challenges::SubTypes::Battle ? "GameLoader" : "Loader");
}

void LoaderPanelScript::InitializeSpecific() {
    ShowChildren(false);
    Child("Background")->GetComponent<Image>()->sprite = Incoming().loadingSprite;
    Show("Background");
    if (Incoming().showDetails) ShowDetails();
    Show("Logo");
    // The fill may still have the scale of the last load, so it is reset before the bar appears.
    ShowProgress(0);
    Show("LoadingBar");
    // The mission index is moved up by one because tips count from 1: index 3 opens on tip 4.
    // Before Vantor is initialized the first tip is used.
    tipIndex = (Vantor::Initialized() ? Vantor::GetMissionIndex(Incoming().name) : 0) + 1;
    ShowTip();
    AssetBundles::OnProgress.Add(this, &LoaderPanelScript::ShowProgress);
    Advertisements::TrackEvent(Advertisements::TrackingTypes::LoaderStart);
    Audio::StopAllMusic();
}

// Must name the same object and method as the Add in InitializeSpecific, or the handler would stay
// registered.
void LoaderPanelScript::ShutDownSpecific() { AssetBundles::OnProgress.Remove(this, &LoaderPanelScript::ShowProgress); }

void LoaderPanelScript::ShowDetails() {
    ShowChildren(false, "Details");
    // "Details" itself was hidden during preparation and comes back only if it has a child named
    // after the challenge.
    if (const Ref<SceneObject> details = Object()->Find("Details/" + Incoming().name + "Details")) {
        details->SetActive(true);
        Show("Details");
    }
}

void LoaderPanelScript::ShowTip() {
    // The previous tip has to go first, as this also runs for every press of the next button.
    ShowChildren(false, "Tips");
    const Ref<SceneObject> tip = Object()->Find(fmt::format("Tips/Tip ({})", tipIndex));
    if (!tip || !Incoming().showTips) return;
    Show("Tips");
    Interface::PlayZTweens(tip);
}

void LoaderPanelScript::ShowProgress(float aProgress) {
    const Ref<SceneObject> fill = Child("LoadingBar/Fill");
    // Only the x scale follows the progress: 0.5 draws the fill at half its full width.
    fill->SetLocalScale({aProgress, fill->LocalScale().y, fill->LocalScale().z});
}

void LoaderPanelScript::OnButton(const std::string& aButtonName) {
    PanelScript::OnButton(aButtonName);
    if (aButtonName == "NextTipButton") {
        // Tip 10 is followed by tip 1, and so is any number above 10 that the mission index may
        // have given.
        tipIndex = tipIndex < kTips ? tipIndex + 1 : 1;
        ShowTip();
        Audio::PlaySFX("Interface/Status");
    } else if (aButtonName == "BrandingButton") {
        PressOptionButton(aButtonName);
    }
}

Routine LoaderPanelScript::Sequence() {
    // Read once, so that the wait further down matches the decision to show an advert even if the
    // setting changes during the load.
    const bool advertises = Game::helpers.adLocation == GameHelpersData::Locations::Loader;
    if (advertises) Advertisements::ShowMidRoll();
    Interface::Fade("FadeFromBlack");
    // Together with the second one below, this keeps the panel up for at least two seconds,
    // however quick the load.
    co_await Seconds(1);
    co_await IsDownloadDone();
    co_await IsSceneReady();
    co_await Seconds(1);
    if (advertises) co_await IsAdDone();
    Interface::Fade("FadeToBlack", [self = Ref(this)] { self->SkipSequence(); });
}

// Like the two waits after it, this polls once a frame and returns at once if there is nothing to
// wait for.
Routine LoaderPanelScript::IsDownloadDone() {
    while (AssetBundles::state != AssetBundles::States::Done) co_await NextFrame();
}

// Missing game mode data counts as not ready, so the wait also spans the time before it exists.
Routine LoaderPanelScript::IsSceneReady() {
    while (!GameMode::gameModeData || !GameMode::gameModeData->isSceneReady) co_await NextFrame();
}

Routine LoaderPanelScript::IsAdDone() {
    while (Advertisements::IsRunningAdvert()) co_await NextFrame();
}

void LoaderPanelScript::SkipSequence() {
    LogStep("SkipSequence().");
    EndSequence();
    Interface::Loader(false);
    Challenges::Start();
    Advertisements::TrackEvent(Advertisements::TrackingTypes::LoaderFinished);
}

}  // namespace palisk
