#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace palisk {

class Dictionary;

/// A text-data file is malformed, or an entry is missing or read as the wrong type.
struct TextDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One typed value of the text-data format. Copies share a nested dictionary or list.
class DicEntry {
public:
    enum class EntryType { BOOL = 1, INT, FLOAT, STRING, DICT, LIST };
    using List = std::vector<DicEntry>;

    DicEntry(bool value) : type(EntryType::BOOL), _b(value) {}
    DicEntry(int value) : type(EntryType::INT), _i(value) {}
    DicEntry(float value) : type(EntryType::FLOAT), _f(value) {}
    DicEntry(std::string value) : type(EntryType::STRING), _s(std::move(value)) {}
    DicEntry(const char* value) : DicEntry(std::string(value)) {}
    explicit DicEntry(Dictionary value);
    explicit DicEntry(List value);

    EntryType type;

    /// Each throws TextDataError unless the entry has that type.
    bool B() const;
    int I() const;
    float F() const;
    const std::string& S() const;
    Dictionary& D() const;
    List& L() const;

    /// Each fills its slot and leaves `type` as it is.
    void SetB(bool value) { _b = value; }
    void SetI(int value) { _i = value; }
    void SetF(float value) { _f = value; }
    void SetS(std::string value) { _s = std::move(value); }
    void SetD(Dictionary value);
    void SetL(List value);

    bool IsComplexProp() const { return type == EntryType::DICT || type == EntryType::LIST; }

    /// Steps into a dictionary: `SharedData::shared["Weapons"]["MiniGun"]["level"].I()`.
    const DicEntry& operator[](std::string_view key) const;

private:
    void Require(EntryType wanted, const char* label) const;

    bool _b = false;
    int _i = 0;
    float _f = 0;
    std::string _s;
    std::shared_ptr<Dictionary> _d;
    std::shared_ptr<List> _l;
};

/// Named entries, in the order in which their names first appeared.
class Dictionary {
public:
    /// Adds the entry, or replaces the one of that name.
    DicEntry& Set(std::string key, DicEntry entry);
    const DicEntry* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// Throws TextDataError when there is no such entry.
    const DicEntry& operator[](std::string_view key) const;

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

private:
    std::vector<std::pair<std::string, DicEntry>> entries;
};

}  // namespace palisk
