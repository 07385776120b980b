// The game's typefaces. Measures are shares of the font size, so a layout holds at any scale; glyph pictures are made
// on demand for the size at which they appear on the screen, and share one texture.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Maths.h"
#include "engine/core/Reflection.h"

namespace palisk {

class Texture;

enum class Typeface { Text, Bold, Display };
REFLECT_ENUM(Typeface, Text, Bold, Display);

/// A character in one font. What the display face lacks comes from the bold face; what a face lacks comes from the
/// fallback fonts for other scripts (Chinese, Japanese, Korean) and for symbols and emoji, which are only read when a
/// text first needs them; what no font has is the face's replacement mark. A fallback that cannot be read is a fault,
/// told once; what it might have had is not taken as missing for the run, and the font is tried again a second later
/// on the engine's clock, at most once a second, however often it is looked in meanwhile.
struct Glyph {
    int font = 0;  // the face's own font or a fallback; only Font reads it
    unsigned index = 0;
    float advance = 0;
    bool emboldened = false;  // a fallback, which has one weight, standing in for a bold face
};

struct GlyphPicture {
    Rect area;  // pixels from the pen's place on the base line
    Rect uv;
};

namespace Font {

Glyph Find(Typeface face, char32_t character);
/// Whether some font has the character, so that Find gives no replacement mark for it in any face.
bool Draws(char32_t character);
float Kerning(const Glyph& left, const Glyph& right);
float CapitalHeight(Typeface face);

/// The size to ask pictures for: few enough steps that a growing text does not flood the texture.
int PictureSize(float pixels);
/// `outline` fattens the glyph by that many pixels on every side.
GlyphPicture Picture(const Glyph& glyph, int pixelSize, int outline = 0);
/// White, with the coverage as alpha.
const std::shared_ptr<Texture>& Pictures();
/// Starts a new texture if this one has had to refuse a picture. True then: the pictures given so far are of the old
/// one.
bool MakeRoom();

/// Reads the fonts from this folder (by default the cooked "common" one) and forgets every glyph found and every
/// picture made: the glyphs and pictures given so far are of the old fonts.
void ReadFrom(std::optional<std::filesystem::path> folder);

}  // namespace Font
}  // namespace palisk
