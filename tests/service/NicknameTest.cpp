#include "service/players/Nickname.h"

#include <gtest/gtest.h>

namespace palisk::test {
namespace {

TEST(NicknameTest, CleaningLeavesOnlyWhatShowsAndPlainSpaces) {
    const struct {
        std::string_view wanted, kept;
    } cases[] = {
        {" Zo\në  ann\t", "Zoë ann"},
        {"\u00A0Ann", "Ann"},                          // a no-break space would make " Ann" look like "Ann"
        {"A\u3000\u2007\u00A0b", "A b"},               // other spaces count as one plain space
        {"A\u2028b\u2029", "A b"},                     // and so do line and paragraph separators
        {"Ann\u202Egro", "Anngro"},                    // a bidi override would show "Annorg"
        {"\u2066A\u2069\u200Bn\u200Dn\uFEFF", "Ann"},  // isolates, zero-width characters, byte-order mark
        {"A\u009Bn\u0085n\x7f", "Ann"},                // C1 controls and DEL
        {"\u3164", ""},                                // a Hangul filler alone is an invisible name
        {"\u115F\u1160\uFFA0 \u2800\u034F\uFE0F", ""},
        {"\U000E0041\U000E0042", ""},  // tag characters
        {"Ann\u00AD", "Ann"},          // soft hyphen
        {"Ann\xff\xc0", "Ann"},        // bytes that are not UTF-8
        // Combining marks with nothing to sit on: alone, first, after a space or after what was dropped.
        {"\u0301\u0308\u20DD", ""},
        {" \u0301Bob", "Bob"},
        {"Bob \u0301\u0327", "Bob"},
        {"\u200B\u0301", ""},
        {"Zoe\u0308 e\u0301\u0323", "Zoë ẹ́"},  // composed where a composed form exists
        {"ca\u0301\u0301", "cá\u0301"},        // a second mark stays on its letter
        {"नमस्ते", "नमस्ते"},                      // vowel signs and the virama are marks on letters too
        {"Ω ΣΊΣΥΦΟΣ ❤️ Дмитрий", "Ω ΣΊΣΥΦΟΣ ❤ Дмит"},
        {"李小龍 김민준 さくら", "李小龍 김민준 さくら"},
        {"😀🚀 Ann", "😀🚀 Ann"},
        {"abcdefghijklmno p", "abcdefghijklmno"},  // cut at sixteen, and the cut leaves no space at the end
        {"abcdefghijklmnoe\u0301x", "abcdefghijklmnoé"},
        {"Łódź\u00A0\u00A0Ünal", "Łódź Ünal"},
    };
    for (const auto& [wanted, kept] : cases) EXPECT_EQ(Nickname::Clean(wanted), kept) << wanted;
}

TEST(NicknameTest, JoinersStayOnlyWhereTheyJoinAndMakeNoNameOfTheirOwn) {
    const struct {
        std::string_view wanted, kept;
    } cases[] = {
        {"👨\u200D👩\u200D👧\u200D👦", "👨\u200D👩\u200D👧\u200D👦"},  // one family, not four people
        {"👩🏽\u200D🚀 Ann", "👩🏽\u200D🚀 Ann"},  // after a skin tone
        {"❤️\u200D🔥", "❤\u200D🔥"},                      // after a variation selector, which goes
        {"علی\u200Cرضا", "علی\u200Cرضا"},                      // Persian: the first letter does not join on
        {"بِ\u200Cه", "بِ\u200Cه"},                              // a vowel mark between does not count
        {"क्\u200Dष", "क्\u200Dष"},                              // after a virama: a half form
        {"क्\u200Cष", "क्\u200Cष"},                              // and an explicit one
        {"\u200DAnn", "Ann"},
        {"A\u200Dn\u200Cn", "Ann"},
        {"😀\u200DA", "😀A"},
        {"A\u200D😀", "A😀"},
        {"😀\u200D", "😀"},
        {"👨 \u200D👩", "👨 👩"},
        {"👨\u200D 👩", "👨 👩"},
        {"👨\u200D\u200D👩", "👨\u200D👩"},
        {"A \u200D b", "A b"},
        {"\u200D\u0301Ann", "Ann"},   // the mark has nothing left to sit on
        {" \u094D\u200DAnn", "Ann"},  // nor has the virama, so the joiner has nothing to join
        {"ا\u200Cب", "اب"},           // after a letter that joins only the one before it
        {"ب\u200C", "ب"},             // with nothing after it
        {"\u200Cب", "ب"},
        {"क\u200Dष", "कष"},                             // no virama
        {"abcdefghijklmn👨\u200D👩", "abcdefghijklmn👨"},  // the cut leaves no joiner at the end
    };
    for (const auto& [wanted, kept] : cases) EXPECT_EQ(Nickname::Clean(wanted), kept) << wanted;

    const struct {
        std::string_view a, b;
    } twins[] = {
        {"👨\u200D👩\u200D👧", "👨👩👧"},
        {"علی\u200Cرضا", "علیرضا"},
        {"क्\u200Dष", "क्ष"},
        {"क्\u200Cष", "क्\u200Dष"},
    };
    for (const auto& [a, b] : twins) {
        EXPECT_EQ(Nickname::Key(a), Nickname::Key(b)) << a << " / " << b;
        EXPECT_EQ(Nickname::Key(Nickname::Clean(a)), Nickname::Key(Nickname::Clean(b))) << a << " / " << b;
    }
}

TEST(NicknameTest, NamesThatLookAlikeOrDifferOnlyInCaseAreTheSame) {
    const struct {
        std::string_view a, b;
        bool same;
    } cases[] = {
        // Case, by full folding.
        {"bOB", "Bob", true},
        {"ÉLODIE", "élodie", true},
        {"ŁUKASZ ŻÓŁW", "łukasz żółw", true},
        {"ΣΟΦΊΑ", "σοφία", true},
        {"ΟΔΥΣΣΕΥΣ", "οδυσσευς", true},  // final sigma
        {"ДМИТРИЙ ЁЖ", "дмитрий ёж", true},
        {"ԱՐԱ", "արա", true},
        {"ẞ", "ß", true},
        {"STRASSE", "straße", true},
        {"Ǎ", "ǎ", true},
        {"Ἀ", "ἀ", true},
        {"ᾈ", "ᾀ", true},
        {"Ǳ", "ǳ", true},
        // Drawn alike, across scripts and forms.
        {"Bob", "Bοb", true},        // Greek small omicron
        {"Bob", "ΒΟΒ", true},        // Greek capitals
        {"paypal", "pаypal", true},  // Cyrillic small a
        {"ВАН", "bah", true},        // Cyrillic capitals that are Latin letters in another case
        {"Bob", "Ｂｏｂ", true},     // full width
        {"fish", "ﬁsh", true},       // a ligature
        {"Tom", "Torn", true},
        {"Olive", "0live", true},
        {"Ivan", "lvan", true},
        {"é", "e\u0301", true},  // composed or not
        // Different names.
        {"Ann", "Anna", false},
        {"Ann", "Ånn", false},
        {"Иван", "Ivan", false},
        {"李小龍", "李小龙", false},
        {"김민준", "김민주", false},
        {"😀", "😃", false},
        {"Bob", "Rob", false},
    };
    for (const auto& [a, b, same] : cases) EXPECT_EQ(Nickname::Same(a, b), same) << a << " / " << b;
}

}  // namespace
}  // namespace palisk::test
