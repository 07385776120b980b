#include "engine/ui/UiRect.h"

namespace palisk {

/// On a direct child of an overlay. Overlays are laid out to be read in a split screen, at half scale; this keeps an
/// element from looking huge to a player who has the whole screen. An overlay is 1080 units high at every shape of
/// window, so in a narrow one an element may also step aside, clear of the neighbours that it would run into.
class OverlayElement : public Component {
public:
    float smallest = 0.68f;  // its scale in a full view
    float narrowerThan = 0;  // units at its own scale; in an overlay narrower than this it moves, and 0 never does
    Vec2 narrowShift;        // units, where it moves to

private:
    void OnEnable() override { OnLateFrame(); }
    void OnLateFrame() override {
        constexpr float kSplitScale = 0.5f;
        const float overlayScale = std::max(Object()->Parent()->LocalScale().x, kSplitScale);
        const float scale = std::max(smallest, kSplitScale / overlayScale);
        Object()->SetLocalScale({scale, scale, 1});
        if (narrowerThan <= 0) return;
        const float room = UiRect::AreaOf(*Object()->Parent()).width / scale;
        UiRect::Of(Object())->position = room < narrowerThan ? narrowShift : Vec2();
    }
};
REGISTER_CLASS(OverlayElement, Component, smallest, narrowerThan, narrowShift);

}  // namespace palisk
