#pragma once

#include "engine/core/Component.h"

namespace palisk {

class Camera;
class DrawList2D;
class Texture;

/// Draws its camera into a smaller picture and stretches that over the camera's part of the screen.
class CameraRescaleScript : public Component {
public:
    enum class Modes {
        DownSample,  // a fixed fraction of the screen
        Rescale,     // a fraction that follows the frame rate
    };
    enum class DownSamples { Full, Half, Quarter, Eighth };
    enum class ResizeMode { None, Down, Up };

    Modes mode = Modes::Rescale;
    int width = 0;  // of the picture, in pixels
    int height = 0;
    DownSamples downSample = DownSamples::Half;
    std::array<float, 4> downSampleMultipliers{1, 0.5f, 0.25f, 0.125f};
    bool startOnLimit = false;
    int rescaleIterations = 5;  // steps by which the picture is reduced
    int maxRescaleIterations = 5;
    int targetFrameRate = 45;       // at or below it the picture shrinks
    int scaleUpLimit = 5;           // more frames a second than this above the target let it grow
    float rescaleStep = 0.1f;       // share of the screen's size in a step
    float dynamicRescaleDelay = 1;  // game seconds until the next decision
    bool debug = false;             // holds the game to `forcedFrameRate`
    int forcedFrameRate = 60;
    bool saveTexture = false;  // in the editor: writes the next picture to a file
    Ref<Camera> camera;

    float GetFactor() const { return 1 - rescaleStep * rescaleIterations; }
    void GetSize(ResizeMode aResizeMode);
    ResizeMode ShouldResize();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnPreRender();
    void OnPostRender();
    void PaintPicture(DrawList2D& screen);

    float sourceDynamicRescaleDelay = 0;
    std::shared_ptr<Texture> picture;  // kept while its size holds
    bool pictureIsFresh = false;
};
REFLECT_ENUM(CameraRescaleScript::Modes, DownSample, Rescale);
REFLECT_ENUM(CameraRescaleScript::DownSamples, Full, Half, Quarter, Eighth);

}  // namespace palisk
