/*
 * Fits the frame to its parent by scale, keeping `height` units from bottom to top.
 */
#include "framework/interface/FixedHeightFrame.h"

#include "engine/ui/UiRect.h"

namespace palisk {

REGISTER_CLASS(FixedHeightFrame, Component, height);

void FixedHeightFrame::Fit() {
    const Rect parent = Object()->Parent() ? UiRect::AreaOf(*Object()->Parent()) : Rect();
    if (parent.height <= 0 || height <= 0) return;
    const float scale = parent.height / height;
    const Ref<UiRect> rect = UiRect::Of(Object());
    rect->anchor = UiRect::Anchor::BottomLeft;
    rect->pivot = UiRect::Pivot::BottomLeft;
    rect->position = {};
    // With height 1080, a 960x540 parent gives scale 0.5 and a size of 1920x1080.
    rect->size = parent.Size() / scale;
    Object()->SetLocalScale({scale, scale, 1});
}

}  // namespace palisk
