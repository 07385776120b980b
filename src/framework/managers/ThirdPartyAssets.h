#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

/// The parent of the outside-service managers' objects.
class ThirdPartyAssets : public Manager<ThirdPartyAssets, Lifetime::Run> {
public:
    /// Puts a manager's object under "_ThirdPartyAssets", which is started if need be.
    static void Adopt(Ref<SceneObject> managerObject) { managerObject->SetParent(Ensure().Object()); }
};

/// Which outside services the branding asks for.
struct Services {
    static inline bool analytics = true;
    static inline bool advertisement = true;

    static void Initialize();
};

}  // namespace palisk
