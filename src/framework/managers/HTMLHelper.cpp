/*
 * Starts the web page helper by handing its object to ThirdPartyAssets and setting callsAllowed,
 * false until then, from the platform.
 */
#include "framework/managers/HTMLHelper.h"

#include "framework/game/Game.h"
#include "framework/managers/ThirdPartyAssets.h"

namespace palisk {

REGISTER_MANAGER(HTMLHelper, Browser, Domain, PlaylistURL);

void HTMLHelper::OnManagerCreate() {
    ThirdPartyAssets::Adopt(Object());
    callsAllowed = Game::platform.IsWebPlayer();
}

}  // namespace palisk
