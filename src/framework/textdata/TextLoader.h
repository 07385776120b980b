#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/textdata/DicEntry.h"

namespace palisk {

/// Reads and writes the line-based text-data format of the tuning tables:
///
///     // a comment
///     Weapons_Begin
///     MiniGun [#charge:30, #damage:2.5]
///     Colors [255, 128, 0]
///     Weapons_End
///     Version 3
///
/// A format error throws TextDataError; what was read before it stays in the dictionary.
class TextLoader {
public:
    TextLoader() = delete;

    static void LoadText(std::string_view text, Dictionary& target);

    /// Writes the named top-level entries, one to a line.
    static std::string SaveText(const Dictionary& dictionary, const std::vector<std::string>& names);
    /// Takes the names from the dictionary's own "SaveList".
    static std::string SaveText(const Dictionary& dictionary);
};

}  // namespace palisk
