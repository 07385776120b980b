#pragma once

#include "engine/core/Component.h"

namespace palisk {

class ZTweenAlpha;

/// Plays one of an object's children, each a named fade with an alpha tween, and tells when it has ended.
class FadePlayer {
public:
    /// Ends a running fade first, calling its delegate. A name without a child is logged and its delegate dropped.
    void Play(Ref<SceneObject> fades, const std::string& name, std::function<void()> onEnd);
    /// Call it every frame. Calls the delegate when the fade has just ended, and is then true unless the delegate
    /// began another fade: the caller is to Clear when the end has been seen long enough.
    bool Step();
    /// Hides the fades and their parent.
    void Clear(Ref<SceneObject> fades);

private:
    Ref<ZTweenAlpha> tween;
    std::function<void()> fadeEndDelegate;
    bool fadeDone = false;
};

}  // namespace palisk
