/*
 * Keeps the OpenGL side of textures: it uploads a picture's pixels when its version has changed,
 * makes render targets on first use, and fills cube maps from panoramas or from targets drawn face
 * by face. Access by texture goes through Of, which creates the object on demand and marks it as
 * used. Pictures with a source are listed in opened until BeginScene moves them to leftOver, from
 * where Preload takes them back and DropLeftOvers frees them. Uploads go through Slot::Upload and
 * replace what was bound there.
 */
#include "engine/render/gl/TextureObject.h"

#include <epoxy/gl.h>

#include <bit>
#include <stdexcept>
#include <utility>

#include "engine/platform/Platform.h"

namespace palisk::gl {
namespace {

constexpr int kLargestPanoramaFace = 512;
constexpr int kBleedWidth = 2;  // pixels

// The pictures from files that came onto the device during this scene, and before it.
std::vector<Ref<const Texture>> opened, leftOver;

/// Filtering mixes in the colour of invisible pixels, which picture files leave black. Giving them the colour of their
/// visible neighbours, and the mean colour further out, keeps edges free of dark fringes.
void BleedColors(std::vector<Pixel>& pixels, int width) {
    const int count = int(pixels.size());
    // Coloured neighbours keep an alpha of 0 and so still count as clear; this stops a later pixel
    // from colouring them again.
    std::vector<std::uint8_t> done(count);
    std::vector<int> rim;
    const auto isClear = [&](int i) { return i >= 0 && i < count && pixels[i].a == 0; };
    std::int64_t red = 0, green = 0, blue = 0, visible = 0;
    for (int i = 0; i < count; ++i) {
        if (pixels[i].a == 0) continue;
        red += pixels[i].r, green += pixels[i].g, blue += pixels[i].b, ++visible;
        if (isClear(i - 1) || isClear(i + 1) || isClear(i - width) || isClear(i + width)) rim.push_back(i);
    }
    // Without visible pixels the mean would divide by zero, and without clear ones there is
    // nothing to fill.
    if (visible == 0 || visible == count) return;

    const Pixel mean{std::uint8_t(red / visible), std::uint8_t(green / visible), std::uint8_t(blue / visible), 0};
    std::ranges::replace_if(
        pixels, [](Pixel pixel) { return pixel.a == 0; }, mean);
    for (int step = 0; step < kBleedWidth; ++step) {
        // Swapping the rim out lets the loop collect the next ring while it walks this one.
        for (const int i : std::exchange(rim, {})) {
            for (const int neighbour : {i - 1, i + 1, i - width, i + width}) {
                if (!isClear(neighbour) || std::exchange(done[neighbour], true)) continue;
                pixels[neighbour] = {pixels[i].r, pixels[i].g, pixels[i].b, 0};
                rim.push_back(neighbour);
            }
        }
    }
}

void SetWrap(bool repeats) {
    for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, axis, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
}

}  // namespace

TextureObject::~TextureObject() {
    if (!Platform::HasContext()) return;
    glDeleteTextures(1, &flat);
    glDeleteTextures(1, &cube);
}

TextureObject& TextureObject::Of(const Texture& texture) {
    if (!texture.object) {
        texture.object = std::make_shared<TextureObject>();
        if (!texture.source.empty()) opened.push_back(&texture);
    }
    texture.object->isInUse = true;
    return *texture.object;
}

// BindFlat comes first: through Of it lists a picture that is new to the device in opened, while
// one from an earlier scene is then moved over from leftOver.
void TextureObject::Preload(const Texture& texture) {
    BindFlat(Slot::Upload, texture, texture.repeats);
    if (std::erase(leftOver, Ref<const Texture>(&texture))) opened.push_back(&texture);
}

void TextureObject::BeginScene() { std::ranges::copy(std::exchange(opened, {}), std::back_inserter(leftOver)); }

void TextureObject::DropLeftOvers() {
    // The flag is still set when a picture enters leftOver, so the first call only clears it; the
    // object goes at a later call, unless Of has set the flag again in between. Empty references
    // leave the list too.
    std::erase_if(leftOver, [](const Ref<const Texture>& texture) {
        if (texture && !std::exchange(texture->object->isInUse, false)) texture->object = nullptr;
        return !texture || !texture->object;
    });
}

Target& TextureObject::TargetOf(const Texture& texture) {
    if (texture.kind == Texture::Kind::Picture) throw std::invalid_argument("cameras draw into targets, not pictures");
    std::unique_ptr<Target>& target = Of(texture).target;
    if (!target) target = std::make_unique<Target>(texture.width, texture.height, Target::Buffers::ColorAndDepth);
    return *target;
}

void TextureObject::UploadFlat(const Texture& texture) {
    if (!flat) {
        glGenTextures(1, &flat);
        BindTexture(Slot::Upload, flat);
        // A new GL texture repeats by default while repeating starts out false; if they did not
        // agree, BindFlat would see no change and leave it repeating.
        SetWrap(repeating);
        // Halving 640 down to 1 takes 10 levels, and bit_width(640) is 10. The storage is
        // immutable, so later uploads rely on an unchanged size.
        const int levels = std::bit_width(unsigned(std::max(texture.width, texture.height)));
        glTexStorage2D(GL_TEXTURE_2D, texture.mipmaps ? levels : 1, GL_RGBA8, texture.width, texture.height);
    }
    BindTexture(Slot::Upload, flat);
    std::vector<Pixel> bled;
    // Bleeding has to precede glGenerateMipmap, whose averaging would spread the black of clear
    // pixels into the smaller levels.
    if (texture.mipmaps) BleedColors(bled = texture.FetchPixels(), texture.width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width, texture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    (texture.mipmaps ? bled : texture.Pixels()).data());
    if (texture.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // Blending between two levels would double the cost of a software rasteriser's look-ups.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    flatVersion = texture.version;
}

void TextureObject::BindFlat(Slot slot, const Texture& texture, bool repeats) {
    TextureObject& object = Of(texture);
    const bool isPicture = texture.kind == Texture::Kind::Picture;
    if (isPicture && object.flatVersion != texture.version) object.UploadFlat(texture);
    BindTexture(slot, isPicture ? object.flat : TargetOf(texture).color);
    // Wrapping belongs to the texture, not to the slot, and SetWrap acts on the bound one, so this
    // must follow BindTexture.
    if (std::exchange(object.repeating, repeats) != repeats) SetWrap(repeats);
}

Quat TextureObject::FaceRotation(int face) {
    constexpr Vec3 kForwards[] = {kRight, kLeft, kUp, kDown, kForward, kBack};
    // Faces follow the order of GL's constants: +X, -X, +Y, -Y, +Z, -Z. Looking up or down needs
    // another up vector, as kUp would be parallel to the view.
    constexpr Vec3 kUps[] = {kUp, kUp, kBack, kForward, kUp, kUp};
    return LookRotation(kForwards[face], kUps[face]);
}

void TextureObject::MakeCube(int size) {
    if (cube) return BindTexture(Slot::Upload, cube, true);
    glGenTextures(1, &cube);
    BindTexture(Slot::Upload, cube, true);
    glTexStorage2D(GL_TEXTURE_CUBE_MAP, 1, GL_RGBA8, size, size);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

void TextureObject::UploadPanorama(const Texture& texture) {
    // A face spans 90 of the panorama's 360 degrees, hence a quarter of its width: 1024 gives 256,
    // and 4096 is held to 512.
    const int size = Clamp(texture.width / 4, 1, kLargestPanoramaFace);
    const float poleMargin = 0.5f / texture.height;
    const std::shared_ptr<Texture> panorama = texture.ReadBack();
    panorama->repeats = texture.repeats;
    MakeCube(size);
    std::vector<Pixel> pixels(std::size_t(size) * size);
    for (int face = 0; face < 6; ++face) {
        const Quat rotation = FaceRotation(face);
        for (int i = 0; i < size * size; ++i) {
            const Vec2 place = (Vec2(i % size, i / size) + 0.5f) / float(size) * 2.0f - 1.0f;
            const Vec3 direction = Normalized(rotation * Vec3(place.x, -place.y, 1));
            const float u = 0.5f + std::atan2(direction.x, direction.z) / (2 * kPi);
            // Rounding may push y just past 1, where asin gives no number. The margin of half a
            // row keeps filtering from reaching beyond the poles.
            const float v = 0.5f + std::asin(Clamp(direction.y, -1.0f, 1.0f)) / kPi;
            pixels[i] = Pixel::From(panorama->Sample({u, Clamp(v, poleMargin, 1 - poleMargin)}));
        }
        glTexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, 0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
    }
    cubeVersion = texture.version;
}

bool TextureObject::BindCube(Slot slot, const Texture& texture) {
    TextureObject& object = Of(texture);
    if (texture.kind == Texture::Kind::Picture && object.cubeVersion != texture.version) object.UploadPanorama(texture);
    BindTexture(slot, object.cube, true);
    return object.cube != 0;
}

void TextureObject::CopyToFace(const Texture& cubeTarget, int face) {
    // The copy reads the bound framebuffer and writes to the cube that MakeCube leaves bound, so
    // both calls must come before it.
    TargetOf(cubeTarget).Bind();
    Of(cubeTarget).MakeCube(cubeTarget.width);
    glCopyTexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, 0, 0, 0, 0, cubeTarget.width, cubeTarget.width);
}

void TextureObject::ReadPixels(Pixel* into) const {
    if (!target) return;
    target->Bind();
    glReadPixels(0, 0, target->width, target->height, GL_RGBA, GL_UNSIGNED_BYTE, into);
}

}  // namespace palisk::gl
