// The name a player is shown by, as it comes from a phone: any UTF-8 text, which must not hide itself, pose as another
// name or take over the host's terminal.
#pragma once

#include <string>
#include <string_view>

namespace palisk::Nickname {

inline constexpr int kMaxLength = 16;  // characters

/// Drops controls (C0, C1), format characters (bidirectional controls, zero-width characters, the byte-order mark) and
/// characters that show nothing (Hangul fillers, variation selectors and the like); makes every other space a plain
/// one, then trims, collapses runs of spaces and cuts at kMaxLength characters. Empty means that nothing visible was
/// left. The text must be valid UTF-8.
std::string Clean(std::string_view wanted);

/// What two names that would be taken for one another share: the same apart from case, in Latin, Greek, Cyrillic and
/// Armenian. For looking names up; it is not meant to be shown.
std::string Key(std::string_view name);

/// Whether two names would be taken for one another: Key(a) == Key(b).
bool Same(std::string_view a, std::string_view b);

/// For a terminal: what Clean would drop or change, and backslashes, become escapes such as \u{202E}; invalid UTF-8
/// bytes become \x{FF}. A name stored before it was cleaned prints harmlessly too.
std::string Escaped(std::string_view text);

}  // namespace palisk::Nickname
