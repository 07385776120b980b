// The name a player is shown by, as it comes from a phone: any UTF-8 text, which must not hide itself, pose as another
// name or take over the host's terminal (where it goes through Escaped, engine/core/Text.h).
#pragma once

#include <string>
#include <string_view>

namespace palisk::Nickname {

inline constexpr int kMaxLength = 16;  // characters

/// Drops controls, invisible characters (IsInvisible, engine/core/Text.h) and combining marks that follow no letter;
/// makes every other space a plain one, then trims, collapses runs of spaces, composes what can be composed and cuts at
/// kMaxLength characters. Empty means that nothing visible was left. Bytes that are not UTF-8 are dropped. A zero-width
/// joiner or non-joiner stays where it joins: after a virama, inside an emoji sequence, and a non-joiner between
/// letters that would otherwise join (as in Persian).
std::string Clean(std::string_view wanted);

/// What names that would be taken for one another share: the same in Unicode's full case folding, or drawn alike (the
/// confusable skeletons, across scripts too: Latin "Bob" and "Bοb" with a Greek omicron), with or without joiners. For
/// looking names up; it is not meant to be shown.
std::string Key(std::string_view name);

/// Whether two names would be taken for one another: Key(a) == Key(b).
bool Same(std::string_view a, std::string_view b);

}  // namespace palisk::Nickname
