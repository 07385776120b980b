#include "framework/interface/FadePlayer.h"

#include "framework/debug/Debug.h"
#include "framework/tweens/GraphicTweens.h"

namespace palisk {

void FadePlayer::Play(Ref<SceneObject> fades, const std::string& name, std::function<void()> onEnd) {
    Debug::Log("[FadePanel] Fade received: {}", name);
    while (tween && !fadeDone) {  // a loop, as the delegate of the fade that is cut short may begin another
        tween->progress = 1;
        Step();
    }
    Clear(fades);

    const Ref<SceneObject> fadeObject = fades->Find(name);
    if (!fadeObject) {
        Debug::Log("[FadePanel] Fade(). FadeObject not found!");
        return;
    }
    fadeEndDelegate = std::move(onEnd);
    fades->SetActive(true);
    fadeObject->SetActive(true);
    tween = fadeObject->GetComponent<ZTweenAlpha>();
    tween->progress = 0;  // under a hidden parent the restart has to wait
    tween->SetEnabled(false);
    tween->SetEnabled(true);
}

bool FadePlayer::Step() {
    if (fadeDone || !tween || tween->progress != 1) return false;
    fadeDone = true;
    if (const std::function<void()> onEnd = std::exchange(fadeEndDelegate, {})) onEnd();
    return fadeDone;
}

void FadePlayer::Clear(Ref<SceneObject> fades) {
    for (const Ref<SceneObject>& fade : fades->Children()) fade->SetActive(false);
    fades->SetActive(false);
    *this = {};
}

}  // namespace palisk
