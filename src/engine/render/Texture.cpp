/*
 * Holds pictures as rows of pixels from the bottom up, and turns them from and into PNG, whose
 * rows run from the top down. An opened picture has just a path and a size until its pixels are
 * wanted; reading them caches them, and editing them cuts the tie to the file. Targets hold no
 * pixels here and have to be copied into a picture first.
 */
#include "engine/render/Texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <stdexcept>

#include "engine/assets/Files.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/gl/TextureObject.h"

namespace palisk {
namespace {

std::shared_ptr<Asset> LoadPng(const std::filesystem::path& file, std::string_view) { return Texture::OpenFile(file); }

std::runtime_error Unreadable(const std::filesystem::path& file) {
    return std::runtime_error(file.string() + " is not a readable picture");
}

/// Empty unless the file holds a picture of that size.
std::vector<Pixel> Decode(const std::filesystem::path& file, int width, int height) {
    glm::ivec2 size;
    // Asking for 4 channels makes stb expand each file to RGBA, which is what lets the bytes be
    // read as Pixel below.
    const std::unique_ptr<stbi_uc, void (*)(void*)> bytes(stbi_load(file.c_str(), &size.x, &size.y, nullptr, 4),
                                                          stbi_image_free);
    std::vector<Pixel> pixels;
    // The size is checked again because the file may have changed since its header was read.
    if (!bytes || size != glm::ivec2(width, height)) return pixels;
    pixels.reserve(std::size_t(width) * height);
    for (std::ptrdiff_t y = height - 1; y >= 0; --y) {
        const Pixel* row = reinterpret_cast<const Pixel*>(bytes.get()) + y * width;
        pixels.insert(pixels.end(), row, row + width);
    }
    return pixels;
}

// The remainder of a negative number is negative in C++, hence the second step: -1 in a size of 4
// gives -1 + 4 = 3. Clamped, it gives 0.
int Fold(int coordinate, int size, bool repeats) {
    return repeats ? (coordinate % size + size) % size : Clamp(coordinate, 0, size - 1);
}

}  // namespace

REGISTER_CLASS(Texture, Asset);
REGISTER_LOADER(Texture, ".png", LoadPng);

Pixel Pixel::From(Color color) {
    // The added half rounds to the nearest step, so a Pixel survives the way through ToColor and
    // back.
    const auto byte = [](float channel) { return std::uint8_t(Clamp01(channel) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// The other factories build on this one and then change the kind, so its size check holds for them
// too.
std::shared_ptr<Texture> Texture::CreateTarget(int width, int height, int samples) {
    if (width < 1 || height < 1) throw std::invalid_argument("a texture needs at least one pixel");
    const auto texture = std::make_shared<Texture>();
    texture->kind = Kind::Target;
    texture->width = width;
    texture->height = height;
    texture->samples = samples;
    return texture;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    const auto texture = CreateTarget(width, height);
    texture->kind = Kind::Picture;
    texture->pixels.assign(std::size_t(width) * height, Pixel::From(fill));
    return texture;
}

std::shared_ptr<Texture> Texture::CreateCubeTarget(int size) {
    const auto texture = CreateTarget(size, size);
    texture->kind = Kind::CubeTarget;
    return texture;
}

std::shared_ptr<Texture> Texture::OpenFile(const std::filesystem::path& file) {
    int width = 0, height = 0;
    // Reads no more than the header, so damage further on shows up when the pixels are decoded.
    if (!stbi_info(file.c_str(), &width, &height, nullptr)) throw Unreadable(file);
    const auto texture = CreateTarget(width, height);
    texture->kind = Kind::Picture;
    texture->source = file;
    texture->mipmaps = true;
    return texture;
}

std::shared_ptr<Texture> Texture::ReadFile(const std::filesystem::path& file) {
    const auto texture = OpenFile(file);
    texture->pixels = Decode(file, texture->width, texture->height);
    if (texture->pixels.empty()) throw Unreadable(file);
    // With the pixels in memory the file is no longer needed, and may change or go.
    texture->source.clear();
    return texture;
}

std::vector<Pixel> Texture::FetchPixels() const {
    if (source.empty() || !pixels.empty()) return pixels;
    std::vector<Pixel> decoded = Decode(source, width, height);
    // By now the picture is in use, so a failure is logged instead of thrown. The resize then
    // fills up with clear pixels, which keeps every index within width * height valid.
    if (decoded.empty()) Log::Fault(Unreadable(source).what());
    decoded.resize(std::size_t(width) * height);
    return decoded;
}

const std::vector<Pixel>& Texture::Pixels() const {
    if (pixels.empty()) pixels = FetchPixels();
    return pixels;
}

std::vector<Pixel>& Texture::EditPixels() {
    // Loads the pixels while the path is still known; with the path cleared first, there would be
    // nothing left to decode.
    Pixels();
    source.clear();
    ++version;
    return pixels;
}

Color Texture::GetPixel(int x, int y) const {
    if (Pixels().empty()) return kClear;
    return pixels[std::size_t(Fold(y, height, repeats)) * width + Fold(x, width, repeats)].ToColor();
}

void Texture::SetPixel(int x, int y, Color color) {
    // A target has no pixels, so at() throws for it, where GetPixel returns clear.
    EditPixels().at(std::size_t(Fold(y, height, repeats)) * width + Fold(x, width, repeats)) = Pixel::From(color);
}

Color Texture::Sample(Vec2 uv) const {
    // Pixel centres lie at halves, hence the shift. In a width of 4, u = 0.5 gives 1.5, an even
    // blend of pixels 1 and 2; u = 0 gives -0.5, which floor takes to -1, and Fold then wraps or
    // clamps it.
    const Vec2 place = uv * Vec2(width, height) - 0.5f;
    const int x = int(std::floor(place.x)), y = int(std::floor(place.y));
    const auto row = [&](int at) { return Lerp(GetPixel(x, at), GetPixel(x + 1, at), place.x - x); };
    return Lerp(row(y), row(y + 1), place.y - y);
}

// Uses FetchPixels so that an opened picture does not start to cache. A cube target, or a flat one
// with no device object yet, comes back clear.
std::shared_ptr<Texture> Texture::ReadBack() const {
    const auto picture = Create(width, height);
    if (kind == Kind::Picture) {
        picture->pixels = FetchPixels();
    } else if (kind == Kind::Target && object) {
        object->ReadPixels(picture->pixels.data());
    }
    return picture;
}

std::string Texture::EncodePng(bool withAlpha) const {
    // The copy is a Picture, so this recurses just once.
    if (kind != Kind::Picture) return ReadBack()->EncodePng(withAlpha);
    const int channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> topDown;
    // The call to Pixels also fills the member that the loop reads directly.
    topDown.reserve(Pixels().size() * channels);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Pixel pixel = pixels[std::size_t(y) * width + x];
            topDown.insert(topDown.end(), {pixel.r, pixel.g, pixel.b});
            if (withAlpha) topDown.push_back(pixel.a);
        }
    }
    std::string png;
    // The writer may deliver its output in pieces, so they are appended. If it fails, the string
    // stays empty, which WritePng reports as false.
    const auto append = [](void* text, void* bytes, int count) {
        static_cast<std::string*>(text)->append(static_cast<char*>(bytes), count);
    };
    stbi_write_png_to_func(append, &png, width, height, channels, topDown.data(), width * channels);
    return png;
}

bool Texture::WritePng(const std::filesystem::path& file, bool withAlpha) const {
    const std::string png = EncodePng(withAlpha);
    return !png.empty() && Files::WriteSafely(std::filesystem::absolute(file), png);
}

}  // namespace palisk
