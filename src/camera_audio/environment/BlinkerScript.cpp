/*
 * Steps a blinker each frame, shows or hides the mesh by its state, and destroys the object when
 * the blinker ends.
 */
#include "engine/render/MeshRenderer.h"
#include "framework/time/Blinker.h"
#include "framework/time/TimeLord.h"

namespace palisk {

/// Blinks its object faster and faster, then destroys it.
class BlinkerScript : public Component {
    void OnCreate() override { blinker = TimeLord::CreateBlinker(BlinkerTemplates::PickUp()); }

    void OnFrame() override {
        // A blinker that updates itself must not be stepped here too.
        if (!blinker->autoUpdate) blinker->Update();
        GetComponent<MeshRenderer>()->SetEnabled(!blinker->State());
        if (!blinker->active) Object()->Destroy();
    }

    std::shared_ptr<Blinker> blinker;
};
REGISTER_CLASS(BlinkerScript, Component);

}  // namespace palisk
