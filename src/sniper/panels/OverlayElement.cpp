#include "engine/core/Component.h"

namespace palisk {

/// On a direct child of an overlay. Overlays are laid out to be read in a split screen, at half scale; this keeps an
/// element from looking huge to a player who has the whole screen.
class OverlayElement : public Component {
public:
    float smallest = 0.68f;  // its scale in a full view

private:
    void OnEnable() override { OnLateFrame(); }
    void OnLateFrame() override {
        constexpr float kSplitScale = 0.5f;
        const float overlayScale = std::max(Object()->Parent()->LocalScale().x, kSplitScale);
        const float scale = std::max(smallest, kSplitScale / overlayScale);
        Object()->SetLocalScale({scale, scale, 1});
    }
};
REGISTER_CLASS(OverlayElement, Component, smallest);

}  // namespace palisk
