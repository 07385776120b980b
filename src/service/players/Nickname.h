// The name a player is shown by, as it comes from a phone: any UTF-8 text, which must not hide itself, pose as another
// name or take over the host's terminal (where it goes through Escaped, engine/core/Text.h).
#pragma once

#include <string>
#include <string_view>

namespace palisk::Nickname {

inline constexpr int kMaxLength = 16;  // characters

/// Drops controls and invisible characters (IsInvisible, engine/core/Text.h); makes every other space a plain
/// one, then trims, collapses runs of spaces and cuts at kMaxLength characters. Empty means that nothing visible was
/// left. The text must be valid UTF-8.
std::string Clean(std::string_view wanted);

/// What two names that would be taken for one another share: the same apart from case, in Latin, Greek, Cyrillic and
/// Armenian. For looking names up; it is not meant to be shown.
std::string Key(std::string_view name);

/// Whether two names would be taken for one another: Key(a) == Key(b).
bool Same(std::string_view a, std::string_view b);

}  // namespace palisk::Nickname
