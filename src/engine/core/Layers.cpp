/*
 * Translates between layer names and numbers through a table of 32 names read from a resource. The
 * table is loaded at the first look-up and kept; Find, NameOf and, through Find, Named and Mask
 * read it.
 */
#include "engine/core/Layers.h"

#include <array>
#include <stdexcept>

#include "engine/assets/Files.h"
#include "engine/assets/Resources.h"
#include "engine/core/Text.h"

namespace palisk::Layers {
namespace {

using Table = std::array<std::string, kCount>;

/// Each line that counts is a number, a blank and a name.
Table ReadTable() {
    const auto file = Resources::Locate("Data/Layers.txt");
    if (!file) throw std::runtime_error("the layer table \"Data/Layers\" is missing");
    Table table;
    for (const std::string& line : Split(Files::Read(*file).value_or(""), '\n')) {
        const std::size_t blank = line.find(' ');
        // A line that does not start with a number is skipped; a number outside 0 to 31 makes at()
        // throw.
        if (const auto number = ParseInt(line.substr(0, blank))) table.at(*number) = Trim(line.substr(blank + 1));
    }
    return table;
}

const Table& Names() {
    // If reading throws, the static stays uninitialised and the next call tries again.
    static const Table table = ReadTable();
    return table;
}

}  // namespace

int Find(std::string_view name) {
    const auto found = std::ranges::find(Names(), name);
    // Unused layers have empty names, so an empty search would otherwise match the first of them.
    return found == Names().end() || name.empty() ? -1 : int(found - Names().begin());
}

int Named(std::string_view name) {
    const int layer = Find(name);
    if (layer < 0) throw std::out_of_range("no layer is named \"" + std::string(name) + "\"");
    return layer;
}

const std::string& NameOf(int layer) { return Names().at(layer); }

int Mask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // Layers 0 and 2 give 1 | 4 = 5; an unknown name throws.
    for (const std::string_view name : names) mask |= Bit(Named(name));
    return mask;
}

}  // namespace palisk::Layers
