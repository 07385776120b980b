// A frame whose children are laid out on a fixed number of units of height, whatever the window's shape.
//
// The canvas grows taller than its reference height in a window narrower than the reference, so that every panel stays
// whole; what is laid out for exactly that height, such as the overlays over the views, sits in one of these instead.
// The frame fills its parent, and its own scale makes up the difference.
#pragma once

#include "engine/core/Component.h"

namespace palisk {

class FixedHeightFrame : public Component {
public:
    float height = 1080;  // units from the bottom edge to the top

    /// Also each late frame, so that the frame follows a change of the window before it is drawn.
    void Fit();

private:
    void OnEnable() override { Fit(); }
    void OnLateFrame() override { Fit(); }
};

}  // namespace palisk
