// Base of the panels on which every playing phone gets ready, and which then count down to the start.
//
// A player is ready in the step Wait. Phones beyond the player limit are neither read nor waited for. Any phone that
// joins or leaves starts everyone afresh. A ready phone whose page closes or that falls silent takes its ready back, as
// its cancel would, so that no count-down counts a phone that may have gone: it is ready again once it says so.
#pragma once

#include "controller/panels/AirConsolePanelScript.h"

namespace palisk {

class ReadyPanelScript : public AirConsolePanelScript {
public:
    bool countDownActive = false;
    float duration = 3;  // real seconds of the count-down
    float timeLeft = 0;  // real seconds

    /// Tells the phones who is still choosing; true when nobody is.
    bool UpdateMessage();
    virtual void StartCountDown();
    /// Harmless when none runs.
    virtual void EndCountDown();

    /// Acts on "BrandingButton".
    void OnButton(const std::string& aButtonName) override;
    using PanelScript::OnButton;

protected:
    using CustomizeState = zAirConsoleUser::CustomizeState;

    void OnFrame() override;
    void OnConnect(int deviceID) override;
    void OnDisconnect(int deviceID) override;
    void OnAway(int deviceID) override;
    void AirConsoleInput() override;

    /// Every player back to the first step, with the count-down ended.
    virtual void ResetSelection() = 0;
    /// Whether the phone made a choice in this frame: by default, released "submit".
    virtual bool HasSubmitted(const zAirConsoleUser& user) const;
    virtual void SubmitAction(zAirConsoleUser& user) = 0;
    virtual void CancelAction(zAirConsoleUser& user) = 0;
    virtual void OnEveryoneReady() { StartCountDown(); }
    /// Every frame of the count-down: 3, 2, 1.
    virtual void ShowSecondsLeft(int seconds) = 0;
    virtual void OnCountDownOver() = 0;

    /// For a player who has just entered Wait: parks the phone, and goes on if it was the last one.
    void AwaitOthers(zAirConsoleUser& user);
    /// The connected players below the limit, by number.
    static std::vector<UserPtr> Players();

private:
    Routine CountDown();

    RoutineHandle countDownRoutine;
};

}  // namespace palisk
