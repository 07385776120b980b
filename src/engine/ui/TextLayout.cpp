/*
 * Turns a UTF-8 string into glyphs placed inside a rectangle, then into textured quads. `Make`
 * shapes the text once into letters measured as shares of the font size, so the shrinking loop can
 * break the same letters again against limits divided by each size it tries. Only when a size is
 * settled are surplus lines cut, wide lines ended in an ellipsis and pens scaled to units. `AddTo`
 * then reads the finished layout and may run several times on it, for an outline and for the text
 * itself.
 */
#include "engine/ui/TextLayout.h"

#include <clocale>
#include <cwctype>

namespace palisk {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kEllipsis = 0x2026;
constexpr float kShrinkStep = 0.95f;
constexpr float kSlack = 1e-3f;  // font sizes by which a text may overshoot, so that rounding breaks no line

bool IsJoiner(char32_t code) { return code == 0x200C || code == 0x200D; }

/// A character with its measures, as shares of the font size.
struct Letter {
    char32_t code = 0;
    Glyph glyph;
    Color tint = kWhite;
    // `Shape` adds the kerning with the next letter here afterwards, so summing steps gives pen
    // positions without looking at pairs again.
    float step = 0;  // to the next letter, with kerning and spacing
};
using Line = std::vector<Letter>;

/// Greek written in capitals drops the tonos, keeping a diaeresis: ή becomes Η, ΐ becomes Ϊ.
char32_t WithoutTonos(char32_t capital) {
    constexpr std::pair<char32_t, char32_t> kPlain[] = {
        {0x386, 0x391}, {0x388, 0x395}, {0x389, 0x397}, {0x38A, 0x399}, {0x38C, 0x39F},
        {0x38E, 0x3A5}, {0x38F, 0x3A9}, {0x390, 0x3AA}, {0x3B0, 0x3AB},
    };
    const auto found = std::ranges::find(kPlain, capital, &std::pair<char32_t, char32_t>::first);
    return found != std::end(kPlain) ? found->second : capital;
}

char32_t Capital(char32_t character) {
    // Capitals come from a fixed UTF-8 locale, so they do not depend on the locale the process
    // runs in; `towupper` with that locale is the fallback when it cannot be created.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return WithoutTonos(unicode ? towupper_l(character, unicode) : std::towupper(character));
}

/// Takes a mark off the front of the text and applies it; false when the text does not start with a known one.
bool ReadMark(std::u32string_view& text, const TextStyle& style, Typeface& face, Color& tint) {
    // The text must not be empty, which the loop in `Shape` ensures.
    const std::size_t close = text.front() == '<' ? text.find('>') : text.npos;
    if (close == text.npos) return false;
    const std::string mark(text.begin() + 1, text.begin() + close);
    if (mark == "b" || mark == "/b") {
        // Bold replaces only the plain text face; in any other face the mark is taken off without
        // effect. Marks do not nest: an end mark returns to the style's face, or to white,
        // whatever came before.
        face = mark == "b" && style.face == Typeface::Text ? Typeface::Bold : style.face;
    } else if (mark == "/color") {
        tint = kWhite;
    } else if (const auto color = mark.starts_with("color=") ? Color::Parse(mark.substr(6)) : std::nullopt) {
        tint = *color;
    } else {
        // Nothing has been taken off the text here, so `Shape` sets the '<' as an ordinary
        // character.
        return false;
    }
    text.remove_prefix(close + 1);
    return true;
}

Line Shape(std::string_view text, const TextStyle& style) {
    const std::u32string characters = DecodeUtf8(text);
    Line letters;
    Typeface face = style.face;
    Color tint = kWhite;
    for (std::u32string_view rest = characters; !rest.empty();) {
        if (style.markup && ReadMark(rest, style, face, tint)) continue;
        char32_t code = style.capitals ? Capital(rest.front()) : rest.front();
        rest.remove_prefix(1);
        if (code < ' ' && code != '\n') code = ' ';
        Glyph glyph = Font::Find(face, code == '\n' || IsJoiner(code) ? ' ' : code);
        // A joiner asks a shaper for another form of the letters around it, and the text face draws a mark for it
        // where nothing shapes the text; here it is nothing.
        if (IsJoiner(code)) glyph.advance = 0;
        // Kerning belongs to the gap before this letter, so it widens or narrows the step of the
        // one already stored.
        if (!letters.empty()) letters.back().step += Font::Kerning(letters.back().glyph, glyph);
        letters.push_back({code, glyph, tint, glyph.advance + style.spacing});
    }
    return letters;
}

/// Blanks at the end do not count.
float Width(const Line& line) {
    // The last visible letter counts by its advance, not its step, so letter spacing after it does
    // not push the line off centre. Two letters of advance 0.5 with spacing 0.1 are 0.6 + 0.5 =
    // 1.1 wide.
    float pen = 0, width = 0;
    for (const Letter& letter : line) {
        if (letter.code != ' ') width = pen + letter.glyph.advance;
        pen += letter.step;
    }
    return width;
}

/// Breaks at line ends and, past `limit`, after the last blank. A word that is wider by itself is left too long.
std::vector<Line> Break(const Line& letters, float limit) {
    std::vector<Line> lines(1);
    std::size_t wordStart = 0;
    float pen = 0;
    for (const Letter& letter : letters) {
        if (letter.code == '\n') {
            lines.emplace_back();
            wordStart = 0, pen = 0;
            continue;
        }
        // `wordStart` is 0 until the line holds a blank, which keeps an overlong first word whole.
        // With steps of 0.5 and a limit of 2, "a bcd" overflows at d (2.0 + 0.5), so "bc" moves to
        // a new line, the pen restarts at 1.0 and d follows. Blanks never cause a break; they may
        // hang past the limit, as `Width` ignores them at the end.
        if (letter.code != ' ' && wordStart > 0 && pen + letter.glyph.advance > limit) {
            Line word(lines.back().begin() + wordStart, lines.back().end());
            lines.back().resize(wordStart);
            wordStart = 0, pen = 0;
            for (const Letter& moved : word) pen += moved.step;
            lines.push_back(std::move(word));
        }
        lines.back().push_back(letter);
        pen += letter.step;
        if (letter.code == ' ') wordStart = lines.back().size();
    }
    return lines;
}

// Drops letters from the end until the dots fit, and appends the dots even to a line that had
// room. When not even they fit, the line is the ellipsis alone. The dots take the tint of the last
// letter kept.
void EndWithEllipsis(Line& line, float limit, Typeface face) {
    const Glyph dots = Font::Find(face, kEllipsis);
    float pen = 0;
    std::size_t kept = 0;
    while (kept < line.size() && pen + line[kept].step + dots.advance <= limit) pen += line[kept++].step;
    line.resize(kept);
    line.push_back({kEllipsis, dots, line.empty() ? kWhite : line.back().tint, dots.advance});
}

}  // namespace

TextLayout TextLayout::Make(std::string_view text, const TextStyle& style, const Rect& area) {
    TextLayout layout;
    if (text.empty() || style.size <= 0) return layout;
    const Line letters = Shape(text, style);
    const float capital = Font::CapitalHeight(style.face);
    // The lower bound of a tenth keeps the size above zero and the loop finite when `minSize` is
    // 0. A `minSize` above `size` means no shrinking.
    const float smallest = Clamp(style.minSize, style.size / 10, style.size);

    std::vector<Line> lines;
    float widthLimit = 0, lineLimit = 0;
    // From 32 with a minimum of 28 the sizes tried are 32, 30.4, 28.88 and 28. `max` returns
    // `smallest` itself at the end, so the exact comparison that stops the loop holds.
    for (layout.size = style.size;; layout.size = std::max(layout.size * kShrinkStep, smallest)) {
        widthLimit = area.width > 0 ? area.width / layout.size + kSlack : kInfinity;
        const float heightLimit = area.height > 0 ? area.height / layout.size + kSlack : kInfinity;
        // The first line needs only the height of its capitals, each further one a full line
        // height. With room for 3.1 sizes, capitals of 0.7 and a line height of 1.3, that is
        // floor(1.85) + 1 = 2 lines.
        lineLimit = std::floor((heightLimit - capital) / style.lineHeight) + 1;
        lines = Break(letters, style.wrap ? widthLimit : kInfinity);
        const bool fits = lines.size() <= lineLimit &&
                          std::ranges::all_of(lines, [&](const Line& line) { return Width(line) <= widthLimit; });
        if (fits || layout.size == smallest) break;
    }
    // One line stays even where the area is too low for it, so a text never vanishes for lack of
    // height.
    if (lines.size() > std::max(lineLimit, 1.0f)) {
        lines.resize(std::size_t(std::max(lineLimit, 1.0f)));
        EndWithEllipsis(lines.back(), widthLimit, style.face);
    }

    const Vec2 share = ShareOf(style.align);
    layout.lines = int(lines.size());
    layout.extent.y = (capital + (layout.lines - 1) * style.lineHeight) * layout.size;
    // Base line of the first line. The block reaches from the top of its capitals down to the last
    // base line, so descenders hang below it. In an area from 0 to 100, a centred block 60 high
    // with capitals of 20 spans 20 to 80 and starts with its pen at 60.
    Vec2 pen(0, area.y + (area.height - layout.extent.y) * share.y + layout.extent.y - capital * layout.size);
    for (Line& line : lines) {
        if (Width(line) > widthLimit) EndWithEllipsis(line, widthLimit, style.face);
        const float width = Width(line) * layout.size;
        layout.extent.x = std::max(layout.extent.x, width);
        pen.x = area.x + (area.width - width) * share.x;
        for (const Letter& letter : line) {
            layout.glyphs.push_back({letter.glyph, pen, letter.tint});
            pen.x += letter.step * layout.size;
        }
        pen.y -= style.lineHeight * layout.size;
    }
    return layout;
}

void TextLayout::AddTo(UiMesh& mesh, Color color, float pixelsPerUnit, const GlyphPass& pass) const {
    if (glyphs.empty()) return;
    const int pixelSize = Font::PictureSize(size * pixelsPerUnit);
    // Units per picture pixel. Quads are scaled by it, so the text keeps its laid out size
    // whatever pixel size the font picks.
    const float unit = size / pixelSize;
    // Outlines are drawn in whole pixels; a thin one is raised to 1 rather than rounded away.
    const int outline = pass.outline > 0 ? std::max(1, RoundToInt(pass.outline / unit)) : 0;
    mesh.texture = Font::Pictures();
    for (const PlacedGlyph& placed : glyphs) {
        const GlyphPicture picture = Font::Picture(placed.glyph, pixelSize, outline);
        if (picture.area.width == 0) continue;
        const Vec2 corner = placed.pen + pass.offset + picture.area.Min() * unit;
        mesh.AddQuad({corner.x, corner.y, picture.area.width * unit, picture.area.height * unit}, picture.uv,
                     color * placed.tint);
    }
}

bool Drawable(std::string_view text) {
    return std::ranges::all_of(DecodeUtf8(text), [](char32_t code) {
        return code != kReplacement && Font::Draws(code) && Font::Draws(Capital(code));
    });
}

std::size_t FirstCharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = std::uint8_t(text[0]);
    // A stray continuation byte, a cut-off character or a wrong follower counts as one byte, so
    // decoding resumes at the very next byte.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (i == text.size() || (text[i] & 0xC0) != 0x80) return 1;
    }
    return length;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        const std::size_t length = FirstCharacterLength(text);
        char32_t code = std::uint8_t(text[0]);
        if (length > 1) {
            // Strips the length bits from the lead byte. For C3 A9 the mask is 0x1F, leaving 3,
            // and 3 << 6 | 0x29 gives 0xE9, é.
            code &= 0x7F >> length;
            for (std::size_t i = 1; i < length; ++i) code = code << 6 | (text[i] & 0x3F);
        } else if (code >= 0x80) {
            code = kReplacement;
        }
        characters += code;
        text.remove_prefix(length);
    }
    return characters;
}

}  // namespace palisk
