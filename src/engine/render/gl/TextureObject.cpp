#include "engine/render/gl/TextureObject.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <utility>

#include "engine/core/Frame.h"
#include "engine/platform/Platform.h"

namespace palisk::gl {
namespace {

constexpr int kLargestPanoramaFace = 512;
constexpr int kBleedWidth = 2;  // pixels

std::vector<Ref<const Texture>> opened;  // the pictures from files that are on the device

/// Filtering mixes in the colour of invisible pixels, which picture files leave black. Giving them the colour of their
/// visible neighbours, and the mean colour further out, keeps edges free of dark fringes.
void BleedColors(std::vector<Pixel>& pixels, int width) {
    if (std::ranges::none_of(pixels, [](Pixel pixel) { return pixel.a == 0; })) return;
    const int count = int(pixels.size());
    std::vector<std::uint8_t> distance(count, kBleedWidth + 1);
    glm::u64vec4 sum(0);
    for (int i = 0; i < count; ++i) {
        if (pixels[i].a == 0) continue;
        distance[i] = 0;
        sum += glm::u64vec4(pixels[i].r, pixels[i].g, pixels[i].b, 1);
    }
    if (sum.a == 0) return;
    const Pixel mean{std::uint8_t(sum.r / sum.a), std::uint8_t(sum.g / sum.a), std::uint8_t(sum.b / sum.a)};
    for (int step = 1; step <= kBleedWidth; ++step) {
        for (int i = 0; i < count; ++i) {
            if (distance[i] < step) continue;
            pixels[i] = mean;
            for (int neighbour : {i - 1, i + 1, i - width, i + width}) {
                if (neighbour < 0 || neighbour >= count || distance[neighbour] >= step) continue;
                pixels[i] = pixels[neighbour];
                distance[i] = std::uint8_t(step);
            }
            pixels[i].a = 0;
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
    texture.object->lastPicture = Frame::DrawnCount();
    return *texture.object;
}

void TextureObject::DropUnseen() {
    std::erase_if(opened, [](const Ref<const Texture>& texture) {
        if (texture && texture->object->lastPicture < Frame::DrawnCount() - 1) texture->object = nullptr;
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
        SetWrap(repeating);
    }
    BindTexture(Slot::Upload, flat);
    std::vector<Pixel> bled;
    if (texture.mipmaps) BleedColors(bled = texture.FetchPixels(), texture.width);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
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
    if (std::exchange(object.repeating, repeats) != repeats) SetWrap(repeats);
}

Quat TextureObject::FaceRotation(int face) {
    constexpr Vec3 kForwards[] = {kRight, kLeft, kUp, kDown, kForward, kBack};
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
