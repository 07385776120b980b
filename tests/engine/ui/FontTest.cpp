/*
 * Checks which font and glyph a character gets, and whether real ink comes out of it. Find picks a
 * glyph, falling back to another font where the face lacks the character, and Picture puts it into
 * a shared texture from which Coverage reads it back. The glyph found for U+FFFD serves as the
 * missing mark, and a character counts as drawn when its glyph differs from that one. The last
 * test swaps the font folder for one of its own and puts the usual fonts back at its end.
 */
#include "engine/ui/Font.h"

#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextLayout.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

// In this order a face's number is also the number of its own font, which the fallback test
// compares with Glyph::font.
constexpr Typeface kFaces[] = {Typeface::Text, Typeface::Bold, Typeface::Display};
constexpr int kPixels = 48;

/// The glyph's coverage as it was put into the shared texture, row by row.
std::vector<std::uint8_t> Coverage(const Glyph& glyph) {
    // Has to come before the texture is looked at, because asking for the picture is what puts the
    // glyph there.
    const GlyphPicture picture = Font::Picture(glyph, kPixels);
    const Texture& sheet = *Font::Pictures();
    // Texture coordinates times the size can come out a hair below the whole number. Plain
    // truncation would then start one column or row too early.
    const int left = RoundToInt(picture.uv.x * sheet.Width()), bottom = RoundToInt(picture.uv.y * sheet.Height());
    std::vector<std::uint8_t> alpha;
    for (int y = bottom; y < bottom + int(picture.area.height); ++y) {
        for (int x = left; x < left + int(picture.area.width); ++x)
            alpha.push_back(sheet.Pixels()[y * sheet.Width() + x].a);
    }
    return alpha;
}

// Counts the pixels that are more than half covered, so faint edge pixels do not pass for a drawn
// glyph.
int Inked(const std::vector<std::uint8_t>& alpha) {
    return int(std::ranges::count_if(alpha, [](std::uint8_t a) { return a > 128; }));
}

TEST(Font, DrawsEveryScriptOfANameInEachFaceRatherThanTheMissingMark) {
    const struct {
        const char* script;
        char32_t character;
    } cases[] = {
        {"Latin", U'Z'},     {"Greek", U'Ω'},     {"Cyrillic", U'Ж'}, {"Chinese", U'龍'},
        {"Hiragana", U'あ'}, {"Katakana", U'カ'}, {"Hangul", U'한'},  {"full-width Latin", U'Ａ'},
        {"emoji", U'😀'},     {"emoji", U'🚀'},     {"symbol", U'♥'},   {"symbol", U'★'},
    };
    for (const Typeface face : kFaces) {
        const Glyph missing = Font::Find(face, 0xFFFD);
        const std::vector<std::uint8_t> box = Coverage(missing);
        for (const auto& [script, character] : cases) {
            SCOPED_TRACE(fmt::format("{} U+{:04X} in face {}", script, std::uint32_t(character), int(face)));
            EXPECT_TRUE(Font::Draws(character));
            const Glyph glyph = Font::Find(face, character);
            // Glyph numbers repeat from font to font, so only the same font and the same number
            // together mean the missing mark.
            EXPECT_FALSE(glyph.font == missing.font && glyph.index == missing.index);
            EXPECT_GT(glyph.advance, 0.2f);
            const std::vector<std::uint8_t> drawn = Coverage(glyph);
            EXPECT_GT(Inked(drawn), kPixels);
            // A font may hold an empty box under another number, so the pixels are compared too.
            EXPECT_NE(drawn, box);
        }
    }
}

TEST(Font, KeepsEachFacesOwnLettersAndFallsBackOnlyForWhatItLacks) {
    const int fallback = Font::Find(Typeface::Text, U'龍').font;
    // Ideographs and emoji come from two different fallback fonts.
    EXPECT_NE(fallback, Font::Find(Typeface::Text, U'😀').font);
    for (const Typeface face : kFaces) {
        EXPECT_EQ(Font::Find(face, U'g').font, int(face));
        EXPECT_EQ(Font::Find(face, U'龍').font, fallback);
    }
    // The display face has no Greek of its own and borrows the bold face's, as it always has.
    EXPECT_EQ(Font::Find(Typeface::Display, U'Ω').font, int(Typeface::Bold));
    // A fallback has one weight, which is made heavier where it stands in for a bold face.
    for (const char32_t character : {U'龍', U'😀'}) {
        const int regular = Inked(Coverage(Font::Find(Typeface::Text, character)));
        for (const Typeface face : {Typeface::Bold, Typeface::Display}) {
            // The same character has to cover over a tenth more pixels than in the text face.
            EXPECT_GT(Inked(Coverage(Font::Find(face, character))), regular * 1.1f) << int(face);
        }
    }
}

TEST(Font, TellsWhatNoFontDraws) {
    const struct {
        const char* text;
        bool drawable;
    } cases[] = {
        {"Bob", true},           {"Βοβ", true}, {"小明", true},           {"ゆき 🚀", true},
        {"김민준", true},        {"Zoë", true}, {"Ann\U0001F970", false},  // an emoji newer than the symbol font
        {"\U000F0001", false},                                             // private use
        {"\xEF\xBF\xBD", false},                                           // the replacement mark itself
        {"\xFF", false},                                                   // not UTF-8
    };
    // One character that cannot be drawn is enough to fail the whole text, as with Ann followed by
    // the newer emoji.
    for (const auto& [text, drawable] : cases) EXPECT_EQ(Drawable(text), drawable) << text;
}

TEST(Font, AnEmojiSequenceInANameDrawsItsPartsAndNothingForItsJoiners) {
    const std::string name = "👨\u200D👩\u200D👧 क्\u200Cष";
    EXPECT_TRUE(Drawable("👨\u200D👩\u200D👧\u200D👦 Ann"));
    const std::u32string characters = DecodeUtf8(name);
    for (const Typeface face : kFaces) {
        const Glyph missing = Font::Find(face, 0xFFFD);
        const TextLayout layout = TextLayout::Make(name, {.face = face, .size = 40}, {});
        // One glyph per character, joiners included, lets the loop use the same index for both. No
        // joiner ends the name, so there is a next glyph to compare with.
        ASSERT_EQ(layout.glyphs.size(), characters.size());
        for (std::size_t i = 0; i < characters.size(); ++i) {
            if (characters[i] != 0x200C && characters[i] != 0x200D) continue;
            SCOPED_TRACE(fmt::format("U+{:04X} in face {}", std::uint32_t(characters[i]), int(face)));
            const Glyph& joiner = layout.glyphs[i].glyph;
            EXPECT_FALSE(joiner.font == missing.font && joiner.index == missing.index);
            EXPECT_EQ(Font::Picture(joiner, kPixels).area.width, 0) << "no mark of its own";
            // Both pens at the same x mean that the joiner advanced by nothing.
            EXPECT_EQ(layout.glyphs[i + 1].pen.x, layout.glyphs[i].pen.x) << "and no room";
        }
    }
}

TEST(Font, AFallbackThatCouldNotBeReadIsTriedAgainAndDrawsOnceItCanBe) {
    // The fonts as cooked, but for the symbol font, which is put in later.
    const std::filesystem::path cooked = Resources::CookedFolder() / "common", folder = ScratchFolder() / "fonts";
    const std::filesystem::path symbols = "FallbackFonts/Symbols.ttf";
    // Linking the ideographs also creates the FallbackFonts folder, which the symbol font's link
    // needs later.
    for (const char* file : {"Fonts/Text.ttf", "Fonts/Bold.ttf", "Fonts/Display.otf", "FallbackFonts/Ideographs.ttc"}) {
        std::filesystem::create_directories((folder / file).parent_path());
        std::filesystem::create_symlink(cooked / file, folder / file);
    }
    // Puts the usual fonts back however the test ends, so the later tests do not run on this
    // folder.
    struct Restore {
        ~Restore() { Font::ReadFrom(std::nullopt); }
    } restore;
    Font::ReadFrom(folder);
    ExpectFaults(1);

    constexpr char32_t kRocket = U'🚀';
    // The second round finds the same missing mark but must not report the unreadable font again.
    for (int again = 0; again < 2; ++again) {
        EXPECT_FALSE(Font::Draws(kRocket));
        const Glyph missing = Font::Find(Typeface::Text, 0xFFFD), rocket = Font::Find(Typeface::Text, kRocket);
        EXPECT_TRUE(rocket.font == missing.font && rocket.index == missing.index);
    }
    EXPECT_EQ(CountLogged("cannot read"), 1) << "told once";

    // Looked in at every frame, it is tried once a second at most, and draws once it has been tried since it came.
    std::filesystem::create_symlink(cooked / symbols, folder / symbols);
    const auto drawsWithin = [](float seconds) { return RunUntil([] { return Font::Draws(kRocket); }, seconds); };
    // The two waits add up to 1.1 seconds since the last try, so the retry after one second falls
    // into the second of them.
    EXPECT_FALSE(drawsWithin(0.9f)) << "tried again within a second of the last try";
    EXPECT_TRUE(drawsWithin(0.2f)) << "not tried again a second after the last try";
    for (const Typeface face : kFaces) {
        const Glyph missing = Font::Find(face, 0xFFFD), rocket = Font::Find(face, kRocket);
        // Find gave the missing mark for this character before, and that answer must not have been
        // kept.
        EXPECT_FALSE(rocket.font == missing.font && rocket.index == missing.index) << int(face);
        EXPECT_GT(Inked(Coverage(rocket)), kPixels) << int(face);
    }
}

}  // namespace
}  // namespace palisk::test
