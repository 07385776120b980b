#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <tuple>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"

namespace palisk::Font {

namespace {

constexpr const char* kFiles[] = {"Text.ttf", "Bold.ttf", "Display.otf"};  // by Typeface
constexpr int kSheetWidth = 2048, kSheetHeight = 1024;
constexpr int kGutter = 1;      // clear pixels around a glyph, for the filter to fade into
constexpr int kExactUpTo = 24;  // pixels; larger pictures come in steps
constexpr float kSizeStep = 1.125f;
constexpr int kLargestPicture = 176;  // pixels; larger text is magnified
constexpr int kSubpixels = 64;

class Library {
public:
    Library() {
        if (FT_Init_FreeType(&library) || FT_Stroker_New(library, &stroker))
            throw std::runtime_error("no font library");
        for (std::size_t i = 0; i < std::size(kFiles); ++i) {
            const std::string file = Resources::CookedFolder() / "common" / "Fonts" / kFiles[i];
            if (FT_New_Face(library, file.c_str(), 0, &faces[i])) throw std::runtime_error("cannot read " + file);
        }
    }
    ~Library() {
        FT_Stroker_Done(stroker);
        FT_Done_FreeType(library);
    }

    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    FT_Face faces[std::size(kFiles)] = {};
};

Library& TheLibrary() {
    static Library library;
    return library;
}

FT_Face FaceOf(Typeface face) { return TheLibrary().faces[int(face)]; }

/// Glyph pictures side by side in rows.
struct Sheet {
    std::shared_ptr<Texture> texture = Texture::Create(kSheetWidth, kSheetHeight, kWhite.WithAlpha(0));
    std::map<std::tuple<Typeface, unsigned, int, int>, GlyphPicture> pictures;
    int x = 0, y = 0, rowHeight = 0;
    bool full = false;

    GlyphPicture Add(const FT_BitmapGlyphRec& glyph) {
        const FT_Bitmap& bitmap = glyph.bitmap;
        if (bitmap.width == 0) return {};
        const int width = int(bitmap.width) + 2 * kGutter, height = int(bitmap.rows) + 2 * kGutter;
        if (x + width > kSheetWidth) x = 0, y += std::exchange(rowHeight, 0);
        if (y + height > kSheetHeight) return full = true, GlyphPicture();

        std::vector<Pixel>& pixels = texture->EditPixels();
        for (int row = 0; row < int(bitmap.rows); ++row) {
            Pixel* target = &pixels[(y + height - 1 - kGutter - row) * kSheetWidth + x + kGutter];
            for (unsigned column = 0; column < bitmap.width; ++column) {
                target[column].a = bitmap.buffer[row * bitmap.pitch + column];
            }
        }
        const GlyphPicture picture{
            {float(glyph.left - kGutter), float(glyph.top + kGutter - height), float(width), float(height)},
            {float(x) / kSheetWidth, float(y) / kSheetHeight, float(width) / kSheetWidth,
             float(height) / kSheetHeight}};
        x += width;
        rowHeight = std::max(rowHeight, height);
        return picture;
    }
};

Sheet& TheSheet() {
    static Sheet sheet;
    return sheet;
}

GlyphPicture Rasterize(const Glyph& glyph, int pixelSize, int outline) {
    const FT_Face face = FaceOf(glyph.face);
    FT_Glyph shape = nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, pixelSize) || FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_HINTING) ||
        FT_Get_Glyph(face->glyph, &shape)) {
        return {};
    }
    if (outline > 0) {
        const FT_Stroker stroker = TheLibrary().stroker;
        FT_Stroker_Set(stroker, outline * kSubpixels, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_StrokeBorder(&shape, stroker, false, true);
    }
    const bool failed = FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true);
    const GlyphPicture picture = failed ? GlyphPicture() : TheSheet().Add(*reinterpret_cast<FT_BitmapGlyph>(shape));
    FT_Done_Glyph(shape);
    return picture;
}

/// In the face's own units.
const FT_Glyph_Metrics& Measure(FT_Face face, unsigned index) {
    FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE);
    return face->glyph->metrics;
}

}  // namespace

Glyph Find(Typeface typeface, char32_t character) {
    static std::map<std::pair<Typeface, char32_t>, Glyph> known;
    const auto [entry, isNew] = known.try_emplace({typeface, character});
    if (!isNew) return entry->second;
    const FT_Face face = FaceOf(typeface);
    const unsigned index = FT_Get_Char_Index(face, character);
    if (index == 0 && typeface == Typeface::Display) return entry->second = Find(Typeface::Bold, character);
    if (index == 0 && character != U'\uFFFD') return entry->second = Find(typeface, U'\uFFFD');
    return entry->second = {typeface, index, float(Measure(face, index).horiAdvance) / face->units_per_EM};
}

float Kerning(const Glyph& left, const Glyph& right) {
    const FT_Face face = FaceOf(left.face);
    FT_Vector kerning{};
    if (left.face == right.face) FT_Get_Kerning(face, left.index, right.index, FT_KERNING_UNSCALED, &kerning);
    return float(kerning.x) / face->units_per_EM;
}

float CapitalHeight(Typeface typeface) {
    const FT_Face face = FaceOf(typeface);
    return float(Measure(face, FT_Get_Char_Index(face, 'H')).horiBearingY) / face->units_per_EM;
}

int PictureSize(float pixels) {
    if (pixels <= kExactUpTo) return std::max(int(std::ceil(pixels)), 4);
    const float steps = std::ceil(std::log(pixels / kExactUpTo) / std::log(kSizeStep));
    return int(std::min(std::ceil(kExactUpTo * std::pow(kSizeStep, steps)), float(kLargestPicture)));
}

GlyphPicture Picture(const Glyph& glyph, int pixelSize, int outline) {
    const auto [entry, isNew] = TheSheet().pictures.try_emplace({glyph.face, glyph.index, pixelSize, outline});
    if (isNew) entry->second = Rasterize(glyph, pixelSize, outline);
    return entry->second;
}

const std::shared_ptr<Texture>& Pictures() { return TheSheet().texture; }

// A fresh texture, because what has been queued for drawing still refers to the old one.
bool MakeRoom() {
    if (!TheSheet().full) return false;
    TheSheet() = Sheet();
    return true;
}

}  // namespace palisk::Font
