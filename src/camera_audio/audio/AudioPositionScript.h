#pragma once

#include "engine/core/Component.h"

namespace palisk {

/// Carries the real listener along with a target. Virtual sources need it unturned, so split-screen play sets none.
class AudioPositionScript : public Component {
public:
    Ref<SceneObject> target;

private:
    void OnLateFrame() override;
};

}  // namespace palisk
