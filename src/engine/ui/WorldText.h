#pragma once

#include "engine/render/Renderer.h"
#include "engine/ui/TextLayout.h"

namespace palisk {

/// Plain text in the world, in its object's x-y plane: it reads when looked at along its z axis, and from behind too.
class WorldText : public Renderer {
public:
    std::string text;
    Typeface face = Typeface::Display;
    float size = 0.5f;   // metres
    float maxWidth = 0;  // metres; a longer text ends in an ellipsis. 0 sets no limit
    Align align = Align::Center;
    Color color = kWhite;
    Color outlineColor{0, 0, 0, 0.8f};

    Bounds WorldBounds() const override;
    void Draw(const Camera& camera, DrawQueue& queue) override;

private:
    TextLayout Layout() const;
};

}  // namespace palisk
