#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

/// Announces every change of resolution, the first frame's included.
class zScreen : public Manager<zScreen, Lifetime::Run> {
public:
    using OnResolutionCallback = Event<>;

    static inline bool webGLRenderFallback = true;  // switches the rescaled cameras off while the screen is tiny
    OnResolutionCallback OnResolutionChanged;

private:
    void OnFrame() override;

    Vec2 startSize;  // as last announced
};

}  // namespace palisk
