// Small text operations that the standard library lacks. Case means ASCII case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace palisk {

inline bool Contains(std::string_view text, std::string_view piece) { return text.find(piece) != text.npos; }
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
std::string_view Trim(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// Empty pieces are kept.
std::vector<std::string> Split(std::string_view text, char separator);
/// Nothing unless the whole text is a (finite) number.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

struct Utf8Character {
    char32_t point;
    std::size_t length;  // bytes
};
/// The character that the well-formed UTF-8 sequence at the start of the text spells; nothing when the text is empty
/// or starts with a stray byte, or with an overlong, surrogate or out-of-range form.
std::optional<Utf8Character> DecodeUtf8Character(std::string_view text);

/// C0 and C1 controls, DEL among them.
bool IsControl(char32_t point);
/// Characters that draw as nothing, or change how the text around them is drawn: format characters (bidirectional
/// controls, zero-width characters, the byte-order mark, tags), fillers that show blank (Hangul fillers, the blank
/// braille pattern), variation selectors and noncharacters. What a name is cleaned of (but for joiners where they
/// join), and what an escape shows.
bool IsInvisible(char32_t point);

/// The text as one line that cannot pass for another on a terminal or in a log file. Controls, invisible characters,
/// the line and paragraph separators and bytes that are not UTF-8 become escapes, and a backslash is doubled so that
/// text which merely spells an escape cannot be taken for one. Spellings: \n \r \t; \x1B for another ASCII control
/// or a stray byte; \u202E, and \U000E0041 beyond the first 65,536 characters; \\.
std::string Escaped(std::string_view text);

struct EscapedPrefix {
    std::string text;
    std::size_t taken;  // bytes of the original that `text` stands for
};
/// The longest start of Escaped(text) that fits in `limit` bytes without splitting an escape or a character.
EscapedPrefix EscapedUpTo(std::string_view text, std::size_t limit);

}  // namespace palisk
