#include "controller/adverts/Advertisements.h"

#include "framework/extensions/ColorExtensions.h"
#include "framework/game/Game.h"
#include "framework/managers/ThirdPartyAssets.h"

namespace palisk {

REGISTER_MANAGER(Advertisements, showPreRollOnce, midRollTimeLimit);

void Advertisements::OnManagerCreate() { ThirdPartyAssets::Adopt(Object()); }

void Advertisements::Request(RollTypes type, const Event<>& listeners) {
    if (!listeners.HasListeners()) return;
    Ensure().lastRollType = type;
    listeners();
}

void Advertisements::Finish() {
    Advertisements& self = Ensure();
    self.preRollShowed |= self.showPreRollOnce;
    self.lastRollType = RollTypes::None;
}

bool Advertisements::EvaluateMidRoll(float secondsPlayed) {
    Advertisements& self = Ensure();
    self.midRollTimePlayed += secondsPlayed;
    const std::string classColor = ColorExtensions::ToHex(ColorExtensions::RGB(252, 189, 90));
    Debug::Log("[<color={}>{}</color>] EvaluateMidRoll(). midRollTimePlayed = {}. midRollTimeLimit = {}", classColor,
               ClassName(), self.midRollTimePlayed, self.midRollTimeLimit);
    if (self.midRollTimePlayed < self.midRollTimeLimit || Game::state.adBlockerActive) return false;
    OnShowMidRoll();
    return true;
}

}  // namespace palisk
