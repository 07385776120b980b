/*
 * Reads YAML through yaml-cpp into Json, deciding here whether a plain scalar is a boolean, a
 * number or text, and recording where values came from. Errors of the library and of the
 * conversion both leave as CookError with lines counted from 1. FailAt later uses the recorded
 * source to report a bad value.
 */
#include "cook/data/Yaml.h"

#include <yaml-cpp/yaml.h>

#include <charconv>
#include <cmath>
#include <set>

namespace palisk::cook {
namespace {

// The number must use up the whole text, so "12px" and an empty text give none.
template <class Number>
std::optional<Number> Whole(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

Json Scalar(const YAML::Node& node) {
    const std::string& text = node.Scalar();
    // yaml-cpp tags quoted scalars "!". A leading zero keeps "007" as text, while "0" and "0.5"
    // are still numbers.
    const bool quoted = node.Tag() == "!", leadingZero = text.size() > 1 && text[0] == '0' && text[1] != '.';
    if (quoted || leadingZero) return text;
    if (text == "true" || text == "false") return text == "true";
    if (const auto integer = Whole<std::int64_t>(text)) return *integer;
    // from_chars also accepts "inf" and "nan"; the finite check leaves those as text.
    if (const auto real = Whole<double>(text); real && std::isfinite(*real)) return *real;
    return text;
}

Json Convert(const YAML::Node& node, const char* file, int depth) {
    const int line = node.Mark().line + 1;
    if (depth > Json::kMaxDepth) throw CookError(file, line, "nested too deeply");
    Json json = node.IsScalar()     ? Scalar(node)
                : node.IsSequence() ? Json::Array()
                : node.IsMap()      ? Json::Object()
                                    : Json();
    for (const auto& entry : node) {
        if (node.IsSequence()) {
            json.Push(Convert(entry, file, depth + 1));
            continue;
        }
        const std::string key = entry.first.Scalar();
        const int keyLine = entry.first.Mark().line + 1;
        if (json.Has(key)) throw CookError(file, keyLine, "\"" + key + "\" is given twice");
        // Replaces the line set by Convert with that of the key, since a nested map or list may
        // begin on a later line than its key.
        json.Set(key, Convert(entry.second, file, depth + 1)).source = {file, keyLine};
    }
    json.source = {file, line};
    return json;
}

}  // namespace

Json ParseYaml(const SourceFile& source) {
    // Nothing is erased and set nodes do not move, so the c_str() pointers stay valid after this
    // call and files parsed later do not disturb them.
    static std::set<std::string> fileNames;  // values point into this
    const char* file = fileNames.insert(source.path).first->c_str();
    try {
        return Convert(YAML::Load(source.text), file, 0);
    } catch (const YAML::Exception& error) {
        throw CookError(file, error.mark.line + 1, error.msg);
    }
}

void FailAt(const Json& where, const std::string& reason) { throw DataError(where.source, reason); }

}  // namespace palisk::cook
