/*
 * Renders a camera into a texture sized apart from the screen and paints that texture over the
 * camera's area. Before the cull the size is worked out and the texture is set as the camera's
 * target; after the render it is taken off again and marked fresh; the canvas backdrop then paints
 * it once. In Rescale mode the frame rate steers the size, while DownSample mode uses a fixed
 * multiplier.
 */
#include "framework/screen/CameraRescaleScript.h"

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "framework/debug/FPSCounter.h"
#include "framework/screen/CameraRescalers.h"
#include "framework/screen/ScreenUtils.h"

namespace palisk {

REGISTER_CLASS(CameraRescaleScript, Component, mode, downSample, downSampleMultipliers, startOnLimit, rescaleIterations,
               maxRescaleIterations, targetFrameRate, scaleUpLimit, rescaleStep, dynamicRescaleDelay, debug,
               forcedFrameRate, saveTexture);

void CameraRescaleScript::OnCreate() {
    sourceDynamicRescaleDelay = dynamicRescaleDelay;
    camera = GetComponent<Camera>();
    camera->OnPreCull.Add(this, &CameraRescaleScript::OnPreRender);
    camera->OnPostRender.Add(this, &CameraRescaleScript::OnPostRender);
    Canvas::OnBackdrop.Add(this, &CameraRescaleScript::PaintPicture);
    Canvas::PaintFromNowOn();
    if (startOnLimit) rescaleIterations = maxRescaleIterations;
    GetSize(startOnLimit ? ResizeMode::Down : ResizeMode::None);
}

// Registering reads the camera's state, so it has to wait until OnCreate has found the camera.
void CameraRescaleScript::OnFirstFrame() { CameraRescalers::Register(this); }
void CameraRescaleScript::OnDestroy() { CameraRescalers::DeRegister(this); }

void CameraRescaleScript::GetSize(ResizeMode aResizeMode) {
    Vec2 size = ScreenUtils::GetScreenResolution();
    if (mode == Modes::DownSample) {
        size *= downSampleMultipliers.at(int(downSample));
    } else {
        if (aResizeMode == ResizeMode::Down) rescaleIterations = std::min(maxRescaleIterations, rescaleIterations + 1);
        if (aResizeMode == ResizeMode::Up) rescaleIterations = std::max(0, rescaleIterations - 1);
        // The added half rounds to the nearest pixel. Three steps of 0.1 on 1920x1080 give a
        // factor of 0.7 and so 1344x756. The factor must stay above 0, so maxRescaleIterations
        // times rescaleStep has to be less than 1.
        size = size * GetFactor() + 0.5f;
    }
    width = int(size.x);
    height = int(size.y);
}

CameraRescaleScript::ResizeMode CameraRescaleScript::ShouldResize() {
    if (dynamicRescaleDelay > 0) {
        Time::CountDown(dynamicRescaleDelay);
        return ResizeMode::None;
    }
    // With a target of 45 and a limit of 5, a rate of 45 or less shrinks the picture, 46 to 50
    // holds it and 51 or more lets it grow. Holding does not restart the delay, so the next frame
    // decides again.
    const int headroom = FPSCounter::now - targetFrameRate;
    if (headroom > 0 && headroom <= scaleUpLimit) return ResizeMode::None;
    dynamicRescaleDelay = sourceDynamicRescaleDelay;
    return headroom <= 0 ? ResizeMode::Down : ResizeMode::Up;
}

void CameraRescaleScript::OnPreRender() {
    // Our own target is cleared after each render, so one found here was set elsewhere and is left
    // alone.
    if (!IsRunning() || !camera->IsEnabled() || camera->target) return;
    if (debug) Application::targetFrameRate = forcedFrameRate;
    GetSize(ShouldResize());
    if (width <= 0 || height <= 0) return Debug::LogError("Width or height is 0");
    if (!picture || picture->Width() != width || picture->Height() != height) {
        picture = Texture::CreateTarget(width, height);
        picture->repeats = false;
    }
    camera->target = picture;
}

void CameraRescaleScript::OnPostRender() {
    if (!picture || camera->target != picture) return;
    // Without this the next OnPreRender would find a target and skip the camera.
    camera->target = nullptr;
    pictureIsFresh = true;
    if (Application::isEditor && std::exchange(saveTexture, false)) picture->ReadBack()->WritePng("D:/SavedScreen.png");
}

void CameraRescaleScript::PaintPicture(DrawList2D& screen) {
    // Taking the flag keeps an old picture off the screen when the camera has not rendered since.
    if (!std::exchange(pictureIsFresh, false)) return;
    const Vec2 corner = camera->rect.Min() * screen.Size();
    const Vec2 size = camera->rect.Size() * screen.Size();
    // The picture stands for the whole screen, so the camera's rect marks the same part of both: x
    // 0.5 and width 0.5 cover pixels 960 to 1920 of 1920.
    screen.AddRect({corner.x, corner.y, size.x, size.y}, kWhite, picture, camera->rect);
}

}  // namespace palisk
