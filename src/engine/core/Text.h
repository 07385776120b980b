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

}  // namespace palisk
