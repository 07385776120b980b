#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <bitset>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"

namespace palisk::Font {

namespace {

// The faces' own fonts, by Typeface, then the fallbacks in the order in which they are asked. The fallbacks have a
// folder of their own, which the phone page, whose browser has fonts for every script, is not given.
constexpr const char* kFiles[] = {"Fonts/Text.ttf", "Fonts/Bold.ttf", "Fonts/Display.otf",
                                  "FallbackFonts/Ideographs.ttc", "FallbackFonts/Symbols.ttf"};
constexpr int kFaces = 3;
constexpr int kSheetWidth = 2048, kSheetHeight = 1024;
constexpr int kGutter = 1;      // clear pixels around a glyph, for the filter to fade into
constexpr int kExactUpTo = 24;  // pixels; larger pictures come in steps
constexpr float kSizeStep = 1.125f;
constexpr int kLargestPicture = 176;  // pixels; larger text is magnified
constexpr int kSubpixels = 64;
constexpr char32_t kReplacement = 0xFFFD;
// Of the font size: how much wider the strokes of a fallback are made where it stands in for a bold face. The stems of
// the bold text face are about this much wider than those of the regular one.
constexpr float kEmboldening = 1.0f / 24;
// Real seconds on the engine's clock before a fallback that could not be read is tried again: soon enough that it
// draws in a moment once it can be read, and rarely enough that a text full of what only it has costs no frame.
constexpr double kRetryAfter = 1;

class Library {
public:
    explicit Library(std::filesystem::path from) : folder(std::move(from)) {
        if (FT_Init_FreeType(&library) || FT_Stroker_New(library, &stroker))
            throw std::runtime_error("no font library");
        for (int font = 0; font < kFaces; ++font) {
            if (!Open(font)) throw std::runtime_error("cannot read " + FileOf(font));
        }
    }
    ~Library() {
        FT_Stroker_Done(stroker);
        FT_Done_FreeType(library);
    }

    /// A fallback is opened when a character is first looked for in it. FreeType maps the file rather than reading
    /// it, so of a large font only the pages of the glyphs in use come into memory. One that cannot be read is a
    /// fault, told once, and null until a later look finds it readable; it is tried again kRetryAfter after the last
    /// try at the soonest, however many looks come in between.
    FT_Face Face(int font) {
        if (faces[font]) return faces[font];
        const double now = Time::PreciseRealNow();
        // A clock that went back, as it does when the game starts afresh, counts as time enough.
        if (triedAt[font] && now >= *triedAt[font] && now < *triedAt[font] + kRetryAfter) return nullptr;
        triedAt[font] = now;
        return Open(font);
    }

    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;

private:
    std::string FileOf(int font) const { return folder / kFiles[font]; }

    FT_Face Open(int font) {
        if (FT_New_Face(library, FileOf(font).c_str(), 0, &faces[font]) == 0) return faces[font];
        faces[font] = nullptr;
        if (font >= kFaces && !std::exchange(toldUnreadable[font], true)) {
            Log::Fault(fmt::format("[Font] cannot read {}; what only it has is drawn as missing until it can be read",
                                   FileOf(font)));
        }
        return nullptr;
    }

    std::filesystem::path folder;
    FT_Face faces[std::size(kFiles)] = {};
    std::optional<double> triedAt[std::size(kFiles)] = {};  // the last try of one that could not be read
    bool toldUnreadable[std::size(kFiles)] = {};
};

std::optional<std::filesystem::path>& ChosenFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::unique_ptr<Library>& LibraryHolder() {
    static std::unique_ptr<Library> library;
    return library;
}

Library& TheLibrary() {
    std::unique_ptr<Library>& library = LibraryHolder();
    if (!library) library = std::make_unique<Library>(ChosenFolder().value_or(Resources::CookedFolder() / "common"));
    return *library;
}

FT_Face FaceOf(int font) { return TheLibrary().Face(font); }
FT_Face FaceOf(Typeface face) { return FaceOf(int(face)); }

/// Glyph pictures side by side in rows.
struct Sheet {
    std::shared_ptr<Texture> texture = Texture::Create(kSheetWidth, kSheetHeight, kWhite.WithAlpha(0));
    std::map<std::tuple<int, unsigned, bool, int, int>, GlyphPicture> pictures;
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
    const FT_Face face = FaceOf(glyph.font);
    FT_Glyph shape = nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, pixelSize) || FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_HINTING)) return {};
    if (glyph.emboldened && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_Embolden(&face->glyph->outline, FT_Pos(pixelSize * kSubpixels * kEmboldening));
    }
    if (FT_Get_Glyph(face->glyph, &shape)) return {};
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

Glyph GlyphOf(int font, unsigned index) {
    const FT_Face face = FaceOf(font);
    return {font, index, float(Measure(face, index).horiAdvance) / face->units_per_EM};
}

struct Looked {
    std::optional<Glyph> glyph;
    bool sure = true;  // false when a font that might have had it could not be read
};

/// The first font in the face's chain that has the character: its own, the bold one for the display face, then the
/// fallbacks.
Looked Lookup(Typeface typeface, char32_t character) {
    std::vector<int> fonts{int(typeface)};
    if (typeface == Typeface::Display) fonts.push_back(int(Typeface::Bold));
    for (int fallback = kFaces; fallback < int(std::size(kFiles)); ++fallback) fonts.push_back(fallback);
    Looked looked;
    for (const int font : fonts) {
        const FT_Face face = FaceOf(font);
        looked.sure &= face != nullptr;
        const unsigned index = face ? FT_Get_Char_Index(face, character) : 0;
        if (index == 0) continue;
        Glyph glyph = GlyphOf(font, index);
        if (font >= kFaces && typeface != Typeface::Text) {
            glyph.emboldened = true;
            glyph.advance += kEmboldening;
        }
        looked.glyph = glyph;
        return looked;
    }
    return looked;
}

std::map<std::pair<Typeface, char32_t>, Glyph>& KnownGlyphs() {
    static std::map<std::pair<Typeface, char32_t>, Glyph> known;
    return known;
}

// A bit for each code point rather than a map, so that a flood of strange names cannot grow it.
constexpr std::size_t kCodePoints = 0x110000;
struct Drawable {
    std::bitset<kCodePoints> known, drawn;
};
Drawable& DrawableTable() {
    static Drawable table;
    return table;
}

}  // namespace

// What a font that could not be read might have had is not kept, so that it is looked for again.
Glyph Find(Typeface typeface, char32_t character) {
    std::map<std::pair<Typeface, char32_t>, Glyph>& known = KnownGlyphs();
    if (const auto found = known.find({typeface, character}); found != known.end()) return found->second;
    const Looked looked = Lookup(typeface, character);
    // A face without the replacement mark draws its glyph for a missing character.
    const Glyph glyph = looked.glyph                ? *looked.glyph
                        : character == kReplacement ? GlyphOf(int(typeface), 0)
                                                    : Find(typeface, kReplacement);
    if (looked.sure) known.emplace(std::pair{typeface, character}, glyph);
    return glyph;
}

bool Draws(char32_t character) {
    if (character >= kCodePoints) return false;
    Drawable& table = DrawableTable();
    if (!table.known[character]) {
        constexpr Typeface kAll[] = {Typeface::Text, Typeface::Bold, Typeface::Display};
        bool sure = true, drawn = true;
        for (const Typeface face : kAll) {
            const Looked looked = Lookup(face, character);
            sure &= looked.sure;
            drawn &= looked.glyph.has_value();
        }
        if (!sure) return drawn;
        table.known[character] = true;
        table.drawn[character] = drawn;
    }
    return table.drawn[character];
}

void ReadFrom(std::optional<std::filesystem::path> folder) {
    LibraryHolder().reset();
    ChosenFolder() = std::move(folder);
    KnownGlyphs().clear();
    DrawableTable() = {};
    TheSheet() = Sheet();
}

float Kerning(const Glyph& left, const Glyph& right) {
    const FT_Face face = FaceOf(left.font);
    FT_Vector kerning{};
    if (left.font == right.font) FT_Get_Kerning(face, left.index, right.index, FT_KERNING_UNSCALED, &kerning);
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
    const auto [entry, isNew] =
        TheSheet().pictures.try_emplace({glyph.font, glyph.index, glyph.emboldened, pixelSize, outline});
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
