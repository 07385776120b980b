/*
 * Converts, splits, trims and parses short strings, and turns arbitrary bytes into printable
 * escapes. Escaping runs from Escaped to EscapedUpTo, which takes one character at a time through
 * DecodeUtf8Character and asks EscapeOf whether it may stand as it is. Nothing here keeps state
 * between calls. Trim gives a view into the caller's text, which must outlive it, while the other
 * string results are copies.
 */
#include "engine/core/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace palisk {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

std::string Mapped(std::string_view text, char (*map)(char)) {
    std::string mapped(text);
    std::ranges::transform(mapped, mapped.begin(), map);
    return mapped;
}

struct Range {
    char32_t first, last;
};

// Format characters (general category Cf), the characters that are drawn as nothing at all, and the noncharacters of
// the first plane (the rest are found by their last 16 bits).
constexpr Range kInvisible[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},   {0x2800, 0x2800},
    {0x3164, 0x3164},   {0xFDD0, 0xFDEF},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

constexpr char32_t kLineSeparator = 0x2028, kParagraphSeparator = 0x2029;

/// The escape of one character, or nothing when it is written as it is.
std::optional<std::string> EscapeOf(char32_t point) {
    switch (point) {
        case '\\': return "\\\\";
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default: break;
    }
    // Neither separator is covered by IsControl or kInvisible, so they need their own test.
    const bool breaksLine = point == kLineSeparator || point == kParagraphSeparator;
    if (!IsControl(point) && !IsInvisible(point) && !breaksLine) return std::nullopt;
    if (point < 0x80) return fmt::format("\\x{:02X}", unsigned(point));
    if (point <= 0xFFFF) return fmt::format("\\u{:04X}", unsigned(point));
    return fmt::format("\\U{:08X}", unsigned(point));
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // from_chars takes no leading blank or plus sign and reports overflow as an error. The end
    // test turns away "12px", and the finite test "inf" and "nan", which do parse as floats.
    if (error != std::errc() || end != text.end() || !std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, Lower, Lower); }
std::string ToLower(std::string_view text) { return Mapped(text, Lower); }
std::string ToUpper(std::string_view text) { return Mapped(text, Upper); }

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // The search resumes after each match and never looks into `to`, so a replacement containing
    // `from` cannot loop: "aaa" with "aa" to "b" gives "ba". An empty `from` would match without
    // advancing, so it leaves the text as it is.
    for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
        result.append(text.substr(0, at)).append(to);
    }
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1)) {
        pieces.emplace_back(text.substr(0, at));
    }
    // The rest is a piece even when empty: "a," gives "a" and "", and empty text gives one empty
    // piece.
    pieces.emplace_back(text);
    return pieces;
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }

std::optional<Utf8Character> DecodeUtf8Character(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length == 0 || length > text.size()) return std::nullopt;
    // The shift keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2 80
    // AE starts as 2, becomes 0x80 and ends as 0x202E.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        point = point << 6 | (byte(i) & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Indexed by length: C0 80 decodes to 0, below 0x80, and is refused as overlong.
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    return Utf8Character{point, length};
}

bool IsControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

bool IsInvisible(char32_t point) {
    // The mask ignores the last bit and the plane, so 0x1FFFE and 0x1FFFF both match.
    const bool noncharacter = (point & 0xFFFE) == 0xFFFE;
    return noncharacter || std::ranges::any_of(kInvisible, [point](const Range& range) {
               return point >= range.first && point <= range.last;
           });
}

std::string Escaped(std::string_view text) { return EscapedUpTo(text, std::string::npos).text; }

EscapedPrefix EscapedUpTo(std::string_view text, std::size_t limit) {
    EscapedPrefix escaped{{}, 0};
    escaped.text.reserve(std::min(text.size(), limit));
    while (escaped.taken < text.size()) {
        const std::string_view rest = text.substr(escaped.taken);
        const std::optional<Utf8Character> character = DecodeUtf8Character(rest);
        // A byte that starts no valid sequence is escaped alone, and decoding resumes at the next
        // byte.
        const std::size_t length = character ? character->length : 1;
        const std::optional<std::string> escape =
            character ? EscapeOf(character->point)
                      : fmt::format("\\x{:02X}", unsigned(static_cast<unsigned char>(rest[0])));
        const std::string_view piece = escape ? std::string_view(*escape) : rest.substr(0, length);
        // Checked before adding, so a piece goes in whole or not at all: an "a", a line break and
        // a "b" with a limit of 3 give 1 + 2 bytes and stop with `taken` at 2.
        if (escaped.text.size() + piece.size() > limit) break;
        escaped.text += piece;
        escaped.taken += length;
    }
    return escaped;
}

}  // namespace palisk
