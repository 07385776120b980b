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
        {"Ann\u202Egro", "Anngro"},                    // a bidi override would show "Annorg"
        {"\u2066A\u2069\u200Bn\u200Dn\uFEFF", "Ann"},  // isolates, zero-width characters, byte-order mark
        {"A\u009Bn\u0085n\x7f", "Ann"},                // C1 controls and DEL
        {"\u3164", ""},                                // a Hangul filler alone is an invisible name
        {"\u115F\u1160\uFFA0 \u2800\u034F\uFE0F", ""},
        {"\U000E0041\U000E0042", ""},  // tag characters
        {"Ann\u00AD", "Ann"},          // soft hyphen
        {"Ω ΣΊΣΥΦΟΣ ❤️ Дмитрий", "Ω ΣΊΣΥΦΟΣ ❤ Дмит"},
        {"abcdefghijklmno p", "abcdefghijklmno"},  // cut at sixteen, and the cut leaves no space at the end
        {"Łódź\u00A0\u00A0Ünal", "Łódź Ünal"},
    };
    for (const auto& [wanted, kept] : cases) EXPECT_EQ(Nickname::Clean(wanted), kept) << wanted;
}

TEST(NicknameTest, NamesThatDifferOnlyInCaseAreTheSame) {
    const struct {
        std::string_view a, b;
        bool same;
    } cases[] = {
        {"bOB", "Bob", true},
        {"ÉLODIE", "élodie", true},
        {"ŁUKASZ ŻÓŁW", "łukasz żółw", true},
        {"ΣΟΦΊΑ", "σοφία", true},
        {"ΟΔΥΣΣΕΥΣ", "οδυσσευσ", true},
        {"ΟΔΥΣΣΕΥΣ", "οδυσσευς", true},  // final sigma
        {"ДМИТРИЙ ЁЖ", "дмитрий ёж", true},
        {"ԱՐԱ", "արա", true},
        {"Ann", "Anna", false},
        {"Ann", "Ånn", false},
        {"Иван", "Ivan", false},
    };
    for (const auto& [a, b, same] : cases) EXPECT_EQ(Nickname::Same(a, b), same) << a << " / " << b;
}

}  // namespace
}  // namespace palisk::test
