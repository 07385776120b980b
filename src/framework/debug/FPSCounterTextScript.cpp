#include "engine/ui/Label.h"
#include "framework/debug/FPSCounter.h"
#include "framework/game/Game.h"
#include "framework/screen/CameraRescalers.h"

namespace palisk {

/// Shows the frame-rate meter and some facts about the picture on the label of its object.
class FPSCounterTextScript : public Component {
public:
    int updateRate = 10;  // frames between refreshes

private:
    void OnFirstFrame() override { fpsText = GetComponent<Label>(); }

    void OnFrame() override {
        if (Time::FrameCount() % std::max(1, updateRate) != 0) return;
        fpsText->text =
            fmt::format("{}\nResolution: {}x{} / {}.\nGraphics API: OpenGL ES 3\nMultithreading: False",
                        FPSCounter::ToFullString(), Screen::Width(), Screen::Height(), Game::platform.startResolution);
        const std::string rescalerInfo = CameraRescalers::GetInfo();
        if (!rescalerInfo.empty()) fpsText->text += "\nRescalers: \n" + rescalerInfo;
    }

    Ref<Label> fpsText;
};
REGISTER_CLASS(FPSCounterTextScript, Component, updateRate);

}  // namespace palisk
