/*
 * Starts, times and ends adverts through one manager object. A request notes the kind and raises
 * the matching event; the kind then stays set until the listener calls Finish, and that is what
 * IsRunningAdvert reads.
 */
#include "controller/adverts/Advertisements.h"

#include "framework/extensions/ColorExtensions.h"
#include "framework/game/Game.h"
#include "framework/managers/ThirdPartyAssets.h"

namespace palisk {

REGISTER_MANAGER(Advertisements, ShowPreRollOnce, MidRollTimeLimit);

void Advertisements::OnManagerCreate() { ThirdPartyAssets::Adopt(Object()); }

void Advertisements::Request(RollTypes type, const Event<>& listeners) {
    if (!listeners.HasListeners()) return;
    // Set before the raise, because a listener may call Finish at once, and its None would
    // otherwise be overwritten.
    Ensure().LastRollType = type;
    listeners();
}

void Advertisements::Finish() {
    Advertisements& self = Ensure();
    // Once true it stays true; with ShowPreRollOnce off it is left as it was.
    self.PreRollShowed |= self.ShowPreRollOnce;
    self.LastRollType = RollTypes::None;
}

bool Advertisements::EvaluateMidRoll(float secondsPlayed) {
    Advertisements& self = Ensure();
    self.MidRollTimePlayed += secondsPlayed;
    const std::string classColor = ColorExtensions::ToHex(ColorExtensions::RGB(252, 189, 90));
    Debug::Log("[<color={}>{}</color>] EvaluateMidRoll(). midRollTimePlayed = {}. midRollTimeLimit = {}", classColor,
               ClassName(), self.MidRollTimePlayed, self.MidRollTimeLimit);
    if (self.MidRollTimePlayed < self.MidRollTimeLimit || Game::state.adBlockerActive) return false;
    OnShowMidRoll();
    return true;
}

}  // namespace palisk
