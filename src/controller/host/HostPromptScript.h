#pragma once

#include "engine/core/Component.h"

namespace palisk {

class Label;

/// Speaks to whoever sits at the keyboard, in a strip over the game and in the terminal: asks whether a phone may take
/// over a saved player, and warns when progress could not be saved.
class HostPromptScript : public Component {
    void OnCreate() override;
    void OnFrame() override;

    void FollowClaim();
    void Warn(const std::string& sentence);

    Ref<SceneObject> strip;
    Ref<Label> label;
    std::string claimed;
    std::string warning;
    float warningEnds = 0;  // real seconds
};

}  // namespace palisk
