#include "service/players/Nickname.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Text.h"

namespace palisk::Nickname {
namespace {

struct Range {
    char32_t first, last;
};

// Separators (Zs, Zl, Zp) other than the plain space.
constexpr Range kSpaces[] = {
    {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A}, {0x2028, 0x2029},
    {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

enum class Kind { Shown, Space, Dropped };

bool In(const auto& ranges, char32_t c) {
    return std::ranges::any_of(ranges, [c](const Range& range) { return c >= range.first && c <= range.last; });
}

Kind Classify(char32_t c) {
    if (IsControl(c) || IsInvisible(c)) return Kind::Dropped;
    return c == ' ' || In(kSpaces, c) ? Kind::Space : Kind::Shown;
}

struct Decoded {
    std::optional<char32_t> character;  // none for a byte that starts no valid sequence
    std::size_t length;
};

Decoded Decode(std::string_view text) {
    const std::optional<Utf8Character> character = DecodeUtf8Character(text);
    if (!character) return {std::nullopt, 1};
    return {character->point, character->length};
}

/// Calls `each(character, its bytes)` along the text; the character is empty for a stray byte.
void ForEachCharacter(std::string_view text, const auto& each) {
    while (!text.empty()) {
        const Decoded decoded = Decode(text);
        each(decoded.character, text.substr(0, decoded.length));
        text.remove_prefix(decoded.length);
    }
}

/// Simple case folding for the scripts whose capitals are regular enough to be a rule: an upper case letter becomes its
/// lower case one.
char32_t Fold(char32_t c) {
    const auto between = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    const bool even = c % 2 == 0;
    if (between('A', 'Z') || (between(0xC0, 0xDE) && c != 0xD7)) return c + 0x20;  // ASCII, Latin-1
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xFF;
    if (c == 0x17F) return 's';
    // Latin Extended-A pairs a capital with the small letter after it; the run from U+0139 starts on an odd number.
    if ((between(0x100, 0x137) || between(0x14A, 0x177)) && even) return c + 1;
    if ((between(0x139, 0x148) || between(0x179, 0x17E)) && !even) return c + 1;
    if (between(0x1E00, 0x1E95) || between(0x1EA0, 0x1EFF)) return even ? c + 1 : c;  // Latin Extended Additional
    // Greek: the capitals with a tonos are scattered, the rest lie 32 below their small letters.
    if (c == 0x386) return 0x3AC;
    if (between(0x388, 0x38A)) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (between(0x38E, 0x38F)) return c + 63;
    if (between(0x391, 0x3AB) && c != 0x3A2) return c + 32;
    if (c == 0x3C2) return 0x3C3;  // final sigma
    // Cyrillic
    if (between(0x400, 0x40F)) return c + 80;
    if (between(0x410, 0x42F)) return c + 32;
    if ((between(0x460, 0x481) || between(0x48A, 0x4BF) || between(0x4D0, 0x52F)) && even) return c + 1;
    if (c == 0x4C0) return 0x4CF;
    if (between(0x4C1, 0x4CE) && !even) return c + 1;
    if (between(0x531, 0x556)) return c + 48;      // Armenian
    if (between(0xFF21, 0xFF3A)) return c + 0x20;  // full-width Latin
    return c;
}

}  // namespace

std::string Clean(std::string_view wanted) {
    std::vector<std::string_view> kept;  // the bytes of each character
    bool spaceDue = false;
    ForEachCharacter(wanted, [&](std::optional<char32_t> c, std::string_view bytes) {
        const Kind kind = c ? Classify(*c) : Kind::Dropped;
        if (kind == Kind::Space) spaceDue = !kept.empty();
        if (kind != Kind::Shown) return;
        if (std::exchange(spaceDue, false)) kept.push_back(" ");
        kept.push_back(bytes);
    });
    if (kept.size() > kMaxLength) kept.resize(kMaxLength);
    if (!kept.empty() && kept.back() == " ") kept.pop_back();

    std::string nickname;
    for (const std::string_view bytes : kept) nickname += bytes;
    return nickname;
}

std::string Key(std::string_view name) {
    // Four bytes a character, so that a stray byte (kept above the last code point) cannot meet a character.
    std::string key;
    ForEachCharacter(name, [&](std::optional<char32_t> c, std::string_view bytes) {
        const char32_t folded = c ? Fold(*c) : 0x110000 + static_cast<unsigned char>(bytes[0]);
        for (int shift = 24; shift >= 0; shift -= 8) key += static_cast<char>(folded >> shift & 0xFF);
    });
    return key;
}

bool Same(std::string_view a, std::string_view b) { return Key(a) == Key(b); }

}  // namespace palisk::Nickname
