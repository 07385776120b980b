#pragma once

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace palisk {

struct TextStyle {
    Typeface face = Typeface::Text;
    float size = 32;     // units
    float minSize = 28;  // a text that does not fit shrinks this far; what still does not fit ends in an ellipsis
    Align align = Align::Center;
    bool wrap = false;
    bool capitals = false;
    float spacing = 0;        // between letters, as a share of the size
    float lineHeight = 1.3f;  // as a share of the size
    bool markup = false;      // reads <b>...</b> and <color=#RRGGBB>...</color>

    bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
    Glyph glyph;
    Vec2 pen;  // on the base line
    Color tint = kWhite;
};

/// How a shadow or an outline differs from the text itself, in units.
struct GlyphPass {
    Vec2 offset;
    float outline = 0;
};

/// A text set into a rectangle. Lines are aligned by the height of their capitals, so that they look centred.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // one for each character but line breaks
    float size = 0;                   // after shrinking
    Vec2 extent;
    int lines = 0;

    /// A width or height of 0 sets no limit.
    static TextLayout Make(std::string_view text, const TextStyle& style, const Rect& area);

    /// Appends a quad for each visible glyph.
    void AddTo(UiMesh& mesh, Color color, float pixelsPerUnit, const GlyphPass& pass = {}) const;
};

/// Whether every character of the text has a glyph in each face, in capitals too, so that no replacement mark is drawn
/// for it however it is set.
bool Drawable(std::string_view text);

/// Bytes that are not UTF-8 become the replacement character.
std::u32string DecodeUtf8(std::string_view text);
/// The bytes in the character that starts the text.
std::size_t FirstCharacterLength(std::string_view text);

}  // namespace palisk
