// The picture as a whole. In the frame's Draw phase every running camera is drawn by depth, then the overlay is painted
// over all of them (also when there is no camera), and the result goes to the window if there is one.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/DrawList2D.h"

namespace palisk::Graphics {

/// Asks for what goes over the whole screen: once for each picture, captures included.
extern Event<DrawList2D&> OnOverlay;
/// Asks for what goes over one camera's picture, each time that camera is drawn to the screen or a flat target.
extern Event<DrawList2D&> OnCameraOverlay;

/// Set this at start-up in a run without a window that is going to take pictures, so that cube maps rendered before
/// the first one are not skipped. A window, or the first picture, sets it too.
extern bool willDraw;

/// Draws the screen now, at `scale` times its size, and returns the picture.
std::shared_ptr<Texture> CaptureScreen(int scale = 1);
/// The same into a PNG file. False when it cannot be written.
bool CaptureScreen(const std::filesystem::path& file, int scale = 1);
/// Puts a large picture on the device now, so that showing it later in this scene holds up no frame.
void Preload(const Texture& picture);
/// Waits until the device has drawn all that it was given: for measuring.
void Finish();

/// Counted over all cameras since the last picture of the screen was begun.
struct Statistics {
    int draws = 0, triangles = 0;
    int shadowDraws = 0, shadowTriangles = 0;
};
Statistics& LastStatistics();

struct DeviceInfo {
    std::string name, vendor, version;
    int maxTextureSize = 0;
    int maxRenderTargets = 0;
};
/// Empty until there is a context.
DeviceInfo Device();

}  // namespace palisk::Graphics
