// The frame of the overlay over one player's view: its place on the screen, its life, its fades and its end displays.
// A title derives its own overlay from it and puts that on child 0 of "GamePanel/Players".
//
// An overlay is laid out on 1080 units of height at every shape of window, in the frame "GamePanel/Players", and
// shrunk to its view, so a half-height view is twice as wide as the screen: anchor elements to its edges. It is made
// hidden, may be bound before any hook has run, and is hidden and shown again by every pause. Children that the frame
// uses: "Fade" (one child for each named fade), "Success", "GameOver", and for the get-ready sequence "Vignet",
// "GetReady", "PlayerName" and "Goal".
#pragma once

#include "framework/interface/FadePlayer.h"
#include "framework/interface/PanelScript.h"

namespace palisk {

class Sprite;

class PlayerPanelScript : public PanelScript {
public:
    Rect sourceRect;           // the view, in screen fractions
    bool initialized = false;  // it has been prepared once; until then handlers must leave the elements alone

    void SetAndAlign(float x, float y, float width, float height);
    void SetAndAlign(Rect view) { SetAndAlign(view.x, view.y, view.width, view.height); }

    /// Every preparation runs the second and then the first; destruction runs the second.
    virtual void RegisterCallbacks() {}
    virtual void DeRegisterCallbacks() {}

    /// Plays a child of "Fade". Does nothing before the first preparation.
    void Fade(const std::string& aFadeName, std::function<void()> aDelegate = {});
    void DeactivateAllFades();

    /// These two hide every element and leave only "GameOver", or "Success".
    virtual void ShowFail();
    virtual void ShowSucces();
    /// These two only log.
    void ShowFinish();
    void PickUp(const std::string& aPickUp);

    /// Blue, yellow, green and red for 1 to 4; dark for any other number.
    static std::shared_ptr<Sprite> GetPlayerBackgroundSprite(int location);

    /// Unlike a plain panel's it does not raise OnSequenceSkipped, which comes a second after the get-ready sequence.
    void SkipSequence() override;
    using PanelScript::OnButton;
    void OnButton(const std::string&) override {}

protected:
    // The title's part, in the order in which each showing calls them.

    /// Find the elements and fill in what does not change. All direct children are hidden right afterwards.
    virtual void PrepareElements() = 0;
    /// Fill in what the callbacks keep up to date.
    virtual void RefreshElements() = 0;
    /// Show the elements of play: after the get-ready sequence, and at once on later showings.
    virtual void ShowElements() = 0;
    /// Every frame while shown.
    virtual void UpdateElements() = 0;

    /// The eight seconds of get-ready. A title without them overrides it to call SkipSequence.
    Routine Sequence() override;
    void OnDestroy() override;

private:
    void InitializeSpecific() final;
    void OnFrame() final;
    Routine AnnounceReady();
    Routine ClearEndedFade();

    Vec2 screenSize;  // at the last alignment
    Ref<SceneObject> fadePanel;
    FadePlayer fadePlayer;
    bool readyUnannounced = false;
};

}  // namespace palisk
