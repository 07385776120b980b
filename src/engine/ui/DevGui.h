// Immediate-mode widgets for developer panels and status lines, drawn over everything else.
//
// Call them from any per-frame hook, in every frame in which they should show. Rectangles are in pixels from the TOP
// left corner of the screen, or of the innermost group.
#pragma once

#include <string_view>

#include "engine/core/Maths.h"

namespace palisk {

class DrawList2D;

namespace DevGui {

/// A dark plate with a title centred along its top.
void Box(Rect area, std::string_view title = {});
void Label(Rect area, std::string_view text);
/// These return the value as the mouse has left it.
bool Toggle(Rect area, bool value, std::string_view text = {});
float Slider(Rect area, float value, float min, float max);

void BeginGroup(Rect area);
void EndGroup();

/// Appends this frame's widgets.
void Paint(DrawList2D& list);

}  // namespace DevGui
}  // namespace palisk
