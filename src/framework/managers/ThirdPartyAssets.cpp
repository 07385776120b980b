#include "framework/managers/ThirdPartyAssets.h"

#include "framework/branding/Branding.h"

namespace palisk {

REGISTER_MANAGER(ThirdPartyAssets);

void Services::Initialize() {
    analytics = Branding::Current().analytics;
    advertisement = Branding::Current().advertisements;
    Debug::Log("[Services] Available...");
}

}  // namespace palisk
