#pragma once

#include "engine/ui/Canvas.h"

namespace palisk {

/// A scaler that can be told a screen size in place of the real one.
class zCanvasScaler : public CanvasScaler {
public:
    bool overrideScreenSize = false;
    Vec2 overrideSize;

    void OverrideScreenSize(int width, int height);
    void ResetScreenSize() { overrideScreenSize = false; }
    void CopySettings(const CanvasScaler& source);

    float ScaleFor(Vec2 screenSize) const override;
};

}  // namespace palisk
