#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

/// Passes requests for adverts on to whoever shows them, and knows whether one is running.
///
///     Advertisements::ShowMidRoll();
///     while (Advertisements::IsRunningAdvert()) co_await NextFrame();
class Advertisements : public Manager<Advertisements, Lifetime::Run> {
public:
    enum class RollTypes { None, PreRoll, MidRoll };
    enum class TrackingTypes { None, LoaderStart, LoaderFinished, GameStartOnce };

    static inline Event<> OnShowPreRoll;
    static inline Event<> OnShowMidRoll;
    static inline Event<TrackingTypes> OnTrackEvent;

    RollTypes LastRollType = RollTypes::None;  // of the advert in progress
    bool ShowPreRollOnce = true;
    bool PreRollShowed = false;
    float MidRollTimePlayed = 0;   // seconds
    float MidRollTimeLimit = 240;  // seconds of play after which a mid-roll is due

    /// Both do nothing without a listener.
    static void ShowPreRoll() { Request(RollTypes::PreRoll, OnShowPreRoll); }
    static void ShowMidRoll() { Request(RollTypes::MidRoll, OnShowMidRoll); }
    static bool IsRunningAdvert() { return Ensure().LastRollType != RollTypes::None; }
    /// For the listener: the advert is over, and whichever kind it was, it has used up the pre-roll.
    static void Finish();

    /// Counts play time; true when that has made a mid-roll due and the listeners were told.
    static bool EvaluateMidRoll(float secondsPlayed);
    static void TrackEvent(TrackingTypes type) { OnTrackEvent(type); }
    static void HideAll() {}

private:
    static void Request(RollTypes type, const Event<>& listeners);
    void OnManagerCreate() override;
};

}  // namespace palisk
