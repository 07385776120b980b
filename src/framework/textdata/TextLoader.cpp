/*
 * Turns text data into dictionaries and back. LoadText runs a Reader over the text with a single
 * cursor, `position`, line by line: a line opens a set, closes it, or gives a property to the open
 * set or the target. Nested dictionaries recurse through ReadValue and ReadPairs. Plain values go
 * to TypePlainValue, which decides the type from the spelling alone, so SaveText has to write
 * numbers in a form that keeps their type.
 */
#include "framework/textdata/TextLoader.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "framework/debug/Debug.h"

namespace palisk {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kComment = "//";
constexpr int kMaxDepth = 64;              // of dictionaries, whose reading recurses
constexpr std::size_t kErrorContext = 10;  // characters quoted on either side of a format error

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    const bool hasSign = text.starts_with('+') || text.starts_with('-');
    // The standard parser would also take words such as "inf" and "nan".
    if (text.find_first_of("0123456789.") != std::size_t{hasSign}) return std::nullopt;
    // The standard parser takes a minus but no plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number and fit its type: "12a" stays a text, and 3000000000 is
    // too big for an int and becomes a float.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

DicEntry TypePlainValue(std::string_view text) {
    using Limits = std::numeric_limits<float>;
    if (const auto whole = ParseNumber<int>(text)) return *whole;
    if (const auto real = ParseNumber<float>(text)) return *real;
    if (text == "NaN") return Limits::quiet_NaN();
    if (text == "Infinity") return Limits::infinity();
    if (text == "-Infinity") return -Limits::infinity();
    if (text == "true" || text == "True") return true;
    if (text == "false" || text == "False") return false;
    return std::string(text);
}

class Reader {
public:
    Reader(std::string_view text, Dictionary& target) : text(text), target(target) {}

    void ReadAll() {
        while (position < text.size()) {
            ReadLine();
            NextLine();
        }
    }

private:
    void ReadLine() {
        SkipBlanks();
        const std::string_view line = RestOfLine();
        if (line.empty()) return;
        // Inside a set "_Begin" has no meaning, so sets do not nest.
        if (!openSet.empty()) {
            if (line.starts_with(openSet + "_End")) {
                openSet.clear();
            } else {
                ReadProperty(target[openSet].D());
            }
        } else if (line.find("_Begin") != std::string_view::npos) {
            // The name ends at the first underscore, so "My_Set_Begin" fails at the Expect below.
            openSet = ReadName("_");
            Expect("_Begin");
            // A second set of the same name replaces the first; the two are not merged.
            target.Set(openSet, DicEntry(Dictionary()));
        } else if (position + 1 < text.size()) {  // a lone last character is an end-of-file mark
            ReadProperty(target);
        }
    }

    // Skips what the line still holds, such as a comment. Accepts \n, \r\n and a \r that ends the
    // text.
    void NextLine() {
        position = std::min(text.find_first_of("\r\n", position), text.size());
        if (Take("\r") && position < text.size() && !Rest().starts_with('\n')) {
            throw TextDataError("No Line Feed (/n) after a Carriage Return (/r)");
        }
        Take("\n");
    }

    void ReadProperty(Dictionary& owner) {
        std::string name = ReadName("");
        SkipBlanks();
        ReadValue(owner, std::move(name));
    }

    void ReadValue(Dictionary& owner, std::string name) {
        if (!Take("[")) {
            owner.Set(std::move(name), ReadPlainValue());
            return;
        }
        // The '#' must follow the bracket directly to make a dictionary; "[]" is an empty list.
        if (Rest().starts_with('#')) {
            ReadPairs(owner.Set(std::move(name), DicEntry(Dictionary())).D());
        } else {
            ReadElements(owner.Set(std::move(name), DicEntry(DicEntry::List())).L());
        }
        Expect("]");
    }

    void ReadPairs(Dictionary& pairs) {
        if (++depth > kMaxDepth) throw TextDataError(fmt::format("Nested too deeply at character {}", position));
        do {
            SkipBlanks();
            Expect("#");
            std::string key = ReadName(":");
            SkipBlanks();
            Expect(":");
            SkipBlanks();
            ReadValue(pairs, std::move(key));
            SkipBlanks();
        } while (Take(","));
        --depth;
    }

    void ReadElements(DicEntry::List& elements) {
        SkipBlanks();
        if (Rest().starts_with(']')) return;
        do {
            SkipBlanks();
            elements.push_back(ReadPlainValue());
        } while (Take(","));
    }

    DicEntry ReadPlainValue() {
        std::string_view value = RestOfLine();
        // A comma or "]" ends the value even outside brackets, so a text can contain neither.
        value = value.substr(0, value.find_first_of(",]"));
        // Moves by the untrimmed length, so that the next Take meets the comma or bracket itself:
        // of "30 ]" the cursor passes "30 " and the value is "30".
        position += value.size();
        return TypePlainValue(value.substr(0, value.find_last_not_of(kBlanks) + 1));
    }

    // A ':' ends the key in "#charge:30", and '_' the set name in "Weapons_Begin"; blanks and
    // commas end any name.
    std::string ReadName(std::string_view stop) {
        const std::string name(Rest().substr(0, Rest().find_first_of(" \t," + std::string(stop))));
        if (name.empty()) throw TextDataError(fmt::format("Failed to read identifier at character {}", position));
        position += name.size();
        return name;
    }

    void Expect(std::string_view fixed) {
        if (Take(fixed)) return;
        // Clamped, as the unsigned subtraction would wrap near the start: at position 4 the quote
        // starts at 0 and takes up to 14 characters.
        const std::size_t from = position - std::min(position, kErrorContext);
        throw TextDataError(fmt::format("Did not read {} in the following {}", fixed,
                                        text.substr(from, position - from + kErrorContext)));
    }

    bool Take(std::string_view fixed) {
        if (!Rest().starts_with(fixed)) return false;
        position += fixed.size();
        return true;
    }

    // Does not cross a line break, so a list that goes on in the next line fails. The clamp keeps
    // `position` within the text, as substr in Rest requires.
    void SkipBlanks() { position = std::min(text.find_first_not_of(kBlanks, position), text.size()); }

    std::string_view Rest() const { return text.substr(position); }

    /// Up to the line break or a comment.
    std::string_view RestOfLine() const {
        const std::string_view line = Rest().substr(0, Rest().find_first_of("\r\n"));
        return line.substr(0, line.find(kComment));
    }

    std::string_view text;
    Dictionary& target;
    std::string openSet;
    std::size_t position = 0;
    int depth = 0;
};

/// Always a text that reads back as a float.
std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // 3 becomes "3.0", since a bare "3" would read back as an int; "1E+10" has its exponent and
    // needs nothing added.
    const std::string text = fmt::format("{:.7G}", value);
    return text.find_first_of(".E") == std::string::npos ? text + ".0" : text;
}

std::string ValueText(const DicEntry& entry) {
    using enum DicEntry::EntryType;
    std::vector<std::string> parts;
    switch (entry.type) {
        case BOOL: return entry.B() ? "true" : "false";
        case INT: return std::to_string(entry.I());
        case FLOAT: return FloatText(entry.F());
        case STRING: return entry.S();
        case LIST:
            for (const DicEntry& element : entry.L()) parts.push_back(ValueText(element));
            break;
        case DICT:
            // It would come out as "[]", which reads back as a list.
            if (entry.D().empty()) {
                throw TextDataError("Attempted to write an empty dictionary, this is currently not possible.");
            }
            for (const auto& [key, value] : entry.D()) parts.push_back("#" + key + ":" + ValueText(value));
            break;
    }
    return fmt::format("[{}]", fmt::join(parts, ","));
}

}  // namespace

void TextLoader::LoadText(std::string_view text, Dictionary& target) { Reader(text, target).ReadAll(); }

std::string TextLoader::SaveText(const Dictionary& dictionary, const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (const DicEntry* entry = dictionary.Find(name)) {
            // A set comes out in brackets on one line, not between _Begin and _End: Weapons
            // [#MiniGun:[#charge:30,#damage:2.5]]. That form reads back as a dictionary too.
            text += name + " " + ValueText(*entry) + "\r\n";
        } else {
            Debug::LogError(
                "TextLoader::saveText, property {} was not found in given dictionary! Saving of this property is "
                "skipped.",
                name);
        }
    }
    return text;
}

std::string TextLoader::SaveText(const Dictionary& dictionary) {
    const DicEntry* saveList = dictionary.Find("SaveList");
    if (!saveList) throw TextDataError("TextLoader::saveText, no save list was given or found");
    std::vector<std::string> names;
    // The names have to be texts. "SaveList" itself is written only if the list names it; without
    // it, the saved text cannot be loaded and saved this way again.
    for (const DicEntry& name : saveList->L()) names.push_back(name.S());
    return SaveText(dictionary, names);
}

}  // namespace palisk
