/*
 * Creates framebuffers with their attachments and keeps a pool of them for intermediate results. A
 * `Target` owns its GL names from construction to destruction. `ScratchTargets` makes one on the
 * first request for a key and hands out the same one afterwards, while `DropUnused` ages the
 * entries and destroys those no longer requested. A reference from `Get` is therefore only good
 * while its target goes on being asked for.
 */
#include "engine/render/gl/Target.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <stdexcept>

#include "engine/platform/Platform.h"
#include "engine/render/gl/Program.h"

namespace palisk::gl {
namespace {

// Each `Get` sets the count back to 0, so an entry goes at the ninth `DropUnused` after its last
// use.
constexpr int kMostIdlePictures = 8;

// Works on the framebuffer bound at the time; the caller owns the returned name.
GLuint Attach(GLenum attachment, GLenum format, int width, int height, int samples) {
    GLuint name = 0;
    if (samples > 1) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        glGenRenderbuffers(1, &name);
        glBindRenderbuffer(GL_RENDERBUFFER, name);
        // A request above the device's limit is lowered to it: 8 samples become 4 where 4 is the
        // most.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::min(samples, most), format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, name);
        return name;
    }
    const GLint filter = attachment == GL_DEPTH_ATTACHMENT ? GL_NEAREST : GL_LINEAR;
    glGenTextures(1, &name);
    BindTexture(Slot::Upload, name);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
    for (GLenum which : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) glTexParameteri(GL_TEXTURE_2D, which, filter);
    for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, name, 0);
    return name;
}

}  // namespace

Target::Target(int wide, int high, Buffers buffers, int samples)
    : width(wide), height(high), multisampled(samples > 1) {
    GLint bound = 0;
    // The earlier binding is put back below, before a failure is thrown, so a target can be made
    // in the middle of drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (buffers != Buffers::Depth) color = Attach(GL_COLOR_ATTACHMENT0, GL_RGBA8, width, height, samples);
    if (buffers != Buffers::Color) depth = Attach(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, width, height, samples);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, bound);
    if (!complete) throw std::runtime_error(fmt::format("the graphics device refuses a {}x{} target", width, height));
}

Target::~Target() {
    // The names went with their context, and GL must not be called without one.
    if (!Platform::HasContext()) return;
    glDeleteFramebuffers(1, &framebuffer);
    // An attachment that was never made is 0, which GL ignores when deleting.
    const GLuint attachments[] = {color, depth};
    (multisampled ? glDeleteRenderbuffers : glDeleteTextures)(2, attachments);
}

void Target::Bind(Area area) const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(area.x, area.y, area.width, area.height);
    // The viewport does not limit `glClear`; only the scissor does.
    glScissor(area.x, area.y, area.width, area.height);
    (area.width == width && area.height == height ? glDisable : glEnable)(GL_SCISSOR_TEST);
}

void Target::ResolveInto(const Target& other) const {
    other.Bind();
    // `Bind` sets both the reading and the drawing side, so the source has to be bound after it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Depth can only be copied with `GL_NEAREST`; the samples of the colour are still averaged.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

Target& ScratchTargets::Get(Use use, int width, int height, Target::Buffers buffers, int samples) {
    // The buffers are not part of the key, so requests for one use, size and sample count must
    // agree on them.
    Entry& entry = entries[{use, width, height, samples}];
    if (!entry.target) entry.target = std::make_unique<Target>(width, height, buffers, samples);
    entry.idlePictures = 0;
    return *entry.target;
}

void ScratchTargets::DropUnused() {
    for (auto& [key, entry] : entries) ++entry.idlePictures;
    std::erase_if(entries, [](const auto& each) { return each.second.idlePictures > kMostIdlePictures; });
}

}  // namespace palisk::gl
