#include "engine/core/Text.h"

#include <gtest/gtest.h>

namespace palisk::test {
namespace {

TEST(TextTest, EscapesShowWhatWouldHideMoveOrBreakTheLine) {
    const struct {
        std::string given, escaped;
    } cases[] = {
        {"Zoë ann, 李小龍 😀 «ok» a\u00A0b", "Zoë ann, 李小龍 😀 «ok» a\u00A0b"},
        {"a\r\n\tb\x1B[2J\x7F", "a\\r\\n\\tb\\x1B[2J\\x7F"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"csi \u009B31m", "csi \\u009B31m"},
        {"line\u2028 1.00 error: forged\u2029", "line\\u2028 1.00 error: forged\\u2029"},
        // A backslash is doubled, so that a typed "\u202E" reads as the text it is.
        {"C:\\games \\u202E", "C:\\\\games \\\\u202E"},
        {"\u202Eevil\u2066\u061C\u200E", "\\u202Eevil\\u2066\\u061C\\u200E"},
        {"a\u200Bb\u200Dc\uFEFF\u00AD\u3164\uFE0F", "a\\u200Bb\\u200Dc\\uFEFF\\u00AD\\u3164\\uFE0F"},
        {"tag \U000E0041, nonchar \U0001FFFE", "tag \\U000E0041, nonchar \\U0001FFFE"},
        {"bad \xFF \xC0\xAF \xE2\x82", "bad \\xFF \\xC0\\xAF \\xE2\\x82"},  // stray, overlong and cut-short bytes
    };
    for (const auto& [given, escaped] : cases) EXPECT_EQ(Escaped(given), escaped) << given;
}

}  // namespace
}  // namespace palisk::test
