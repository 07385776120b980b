/*
 * Holds the typed values of the text data and the ordered dictionaries that nest them. An entry
 * has a slot for each type, and its tag says which one may be read: a getter checks the tag first
 * and throws on a mismatch. A path such as shared["Weapons"]["MiniGun"] repeats two steps, the tag
 * check and a search by name, and either may throw.
 */
#include "framework/textdata/DicEntry.h"

#include <algorithm>

namespace palisk {

DicEntry::DicEntry(Dictionary value) : type(EntryType::DICT) { SetD(std::move(value)); }

DicEntry::DicEntry(List value) : type(EntryType::LIST) { SetL(std::move(value)); }

// Makes a new dictionary instead of changing the shared one, so earlier copies of this entry keep
// the old contents.
void DicEntry::SetD(Dictionary value) { _d = std::make_shared<Dictionary>(std::move(value)); }

void DicEntry::SetL(List value) { _l = std::make_shared<List>(std::move(value)); }

void DicEntry::Require(EntryType wanted, const char* label) const {
    if (type != wanted) throw TextDataError(std::string("Got uninitialized ") + label);
}

bool DicEntry::B() const {
    Require(EntryType::BOOL, "boolean");
    return _b;
}

int DicEntry::I() const {
    Require(EntryType::INT, "int");
    return _i;
}

float DicEntry::F() const {
    Require(EntryType::FLOAT, "float");
    return _f;
}

const std::string& DicEntry::S() const {
    Require(EntryType::STRING, "string");
    return _s;
}

Dictionary& DicEntry::D() const {
    Require(EntryType::DICT, "dictionary");
    return *_d;
}

DicEntry::List& DicEntry::L() const {
    Require(EntryType::LIST, "list");
    return *_l;
}

const DicEntry& DicEntry::operator[](std::string_view key) const { return D()[key]; }

// A replaced entry keeps its place. The returned reference lasts until the next name is added,
// which may move the entries.
DicEntry& Dictionary::Set(std::string key, DicEntry entry) {
    const auto found = std::ranges::find(
        entries, key, [](const auto& pair) -> const auto& { return pair.first; });
    if (found != entries.end()) return found->second = std::move(entry);
    return entries.emplace_back(std::move(key), std::move(entry)).second;
}

const DicEntry* Dictionary::Find(std::string_view key) const {
    for (const auto& [name, entry] : entries) {
        if (name == key) return &entry;
    }
    return nullptr;
}

const DicEntry& Dictionary::operator[](std::string_view key) const {
    if (const DicEntry* entry = Find(key)) return *entry;
    throw TextDataError("The dictionary has no key " + std::string(key));
}

}  // namespace palisk
