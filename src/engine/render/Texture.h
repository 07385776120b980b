#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Maths.h"

namespace palisk {

namespace gl {
struct TextureObject;
}

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static Pixel From(Color color);
    Color ToColor() const { return Color(r, g, b, a) * (1 / 255.0f); }
    bool operator==(const Pixel&) const = default;
};

/// A picture: a ".png" resource, pixels made at run time, or a target that cameras draw into.
///
/// Pixel (0, 0) and UV (0, 0) are the lower left corner, and alpha is not premultiplied. A flat picture that is given
/// where a cube is expected is read as a panorama. Nothing touches the graphics device before the first draw.
class Texture : public Asset {
public:
    enum class Kind { Picture, Target, CubeTarget };

    static std::shared_ptr<Texture> Create(int width, int height, Color fill = kClear);
    /// `samples` above 1 asks for multisampling.
    static std::shared_ptr<Texture> CreateTarget(int width, int height, int samples = 0);
    static std::shared_ptr<Texture> CreateCubeTarget(int size);
    /// Throws when the file is no picture.
    static std::shared_ptr<Texture> ReadFile(const std::filesystem::path& file);
    /// The same for a file that stays where it is: only its size is read now. Its pixels are decoded when they are
    /// asked for, and a picture that is merely drawn keeps none.
    static std::shared_ptr<Texture> OpenFile(const std::filesystem::path& file);

    bool repeats = true;   // otherwise the border is stretched
    bool mipmaps = false;  // loaded pictures have them

    Kind GetKind() const { return kind; }
    int Width() const { return width; }
    int Height() const { return height; }
    int Samples() const { return samples; }

    /// Row by row from the bottom. Empty for a target: see ReadBack.
    const std::vector<Pixel>& Pixels() const;
    /// The same for writing; call it again for each round of edits, so that they are uploaded.
    std::vector<Pixel>& EditPixels();
    /// Coordinates outside wrap or clamp, by `repeats`. Clear for a target.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    /// Blends the four nearest pixels.
    Color Sample(Vec2 uv) const;

    /// A picture of what a flat target holds now.
    std::shared_ptr<Texture> ReadBack() const;
    std::string EncodePng(bool withAlpha = true) const;
    /// Makes missing folders. False on failure.
    bool WritePng(const std::filesystem::path& file, bool withAlpha = true) const;

private:
    friend struct gl::TextureObject;

    /// A copy of the pixels, for which an opened picture keeps nothing.
    std::vector<Pixel> FetchPixels() const;

    Kind kind = Kind::Picture;
    int width = 0;
    int height = 0;
    int samples = 0;
    mutable std::vector<Pixel> pixels;  // may be empty while `source` is set
    std::filesystem::path source;       // of an opened picture, until it is edited
    std::uint32_t version = 1;
    mutable std::shared_ptr<gl::TextureObject> object;
};

}  // namespace palisk
