/*
 * Ties the renderer to the frame loop and offers captures and device queries. The Draw phase shows
 * the screen through the pipeline; a capture draws it into a target of its own and reads that
 * back. Preload, Finish and Device test for a context first and without one do nothing or return
 * empty values.
 */
#include "engine/render/Graphics.h"

#include <epoxy/gl.h>

#include "engine/core/Frame.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/gl/Pipeline.h"
#include "engine/render/gl/TextureObject.h"

namespace palisk::Graphics {

Event<DrawList2D&> OnOverlay;
Event<DrawList2D&> OnCameraOverlay;
bool willDraw = false;

REGISTER_PHASE(Draw, 0, [] { gl::Pipeline::Get().ShowScreen(); });

std::shared_ptr<Texture> CaptureScreen(int scale) {
    const auto target = Texture::CreateTarget(Screen::Width() * scale, Screen::Height() * scale);
    gl::Pipeline::Get().DrawScreen(*target);
    const std::shared_ptr<Texture> picture = target->ReadBack();
    // Makes the picture opaque, whatever alpha the drawing left behind.
    for (Pixel& pixel : picture->EditPixels()) pixel.a = 255;
    return picture;
}

bool CaptureScreen(const std::filesystem::path& file, int scale) { return CaptureScreen(scale)->WritePng(file, false); }

void Preload(const Texture& picture) {
    if (Platform::HasContext()) gl::TextureObject::Preload(picture);
}

void Finish() {
    if (Platform::HasContext()) glFinish();
}

Statistics& LastStatistics() {
    static Statistics statistics;
    return statistics;
}

DeviceInfo Device() {
    if (!Platform::HasContext()) return {};
    // Without a context glGetString gives null, from which no std::string can be built, hence the
    // test above.
    const auto text = [](GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); };
    DeviceInfo info{text(GL_RENDERER), text(GL_VENDOR), text(GL_VERSION)};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &info.maxTextureSize);
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &info.maxRenderTargets);
    return info;
}

}  // namespace palisk::Graphics
