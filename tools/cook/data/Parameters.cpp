/*
 * Fills parameter references into data text, scanning it from left to right and evaluating what
 * follows a '$'. Parameters are converted to expression values and the result back to Json, except
 * that a reference which is exactly a parameter's name returns that parameter untouched. Script
 * errors on the way are reported at the source of the text.
 */
#include "cook/data/Parameters.h"

#include <cmath>

#include "cook/data/Yaml.h"
#include "cook/model/Expression.h"

namespace palisk::cook {
namespace {

Value ToValue(const Json& json) {
    if (json.IsNumber()) return json.AsFloat();
    if (json.IsBool() || json.IsNull()) return float(json.AsBool());
    if (!json.IsArray()) return json.ToText();
    Value::List items;
    std::ranges::transform(json.Items(), std::back_inserter(items), ToValue);
    return items;
}

Json FromValue(const Value& value) {
    if (value.IsText()) return value.Text();
    if (!value.IsList()) {
        const float number = value.Number();
        // JSON has no way to write infinity or NaN, so a division by zero must stop here.
        if (!std::isfinite(number)) throw ScriptError("the result is not finite");
        // Whole results become integers: 6 / 2 gives the integer 3, while 7 / 2 stays the real
        // 3.5.
        return number == std::floor(number) && std::abs(number) < 1e9f ? Json(std::int64_t(number)) : Json(number);
    }
    Json items = Json::Array();
    for (const Value& item : value.Items()) items.Push(FromValue(item));
    return items;
}

Json Evaluate(const std::string& expression, const Parameters& parameters) {
    // Skipping the conversion keeps objects, large integers and the parameter's own source intact.
    if (const auto named = parameters.find(expression); named != parameters.end()) return named->second;
    Environment environment;
    for (const auto& [name, value] : parameters) {
        // A substring test may set a parameter that is not used, such as "n" for "count", but it
        // does not miss one that is.
        if (expression.find(name) != std::string::npos) environment.Set(name, ToValue(value));
    }
    return FromValue(ParseExpression(expression)(environment));
}

/// Where the name or bracketed expression that starts at `start` ends; `start` itself when there is neither.
size_t EndOfReference(const std::string& text, size_t start) {
    // For a '$' at the very end, text[start] is the string's closing null, which is no letter, so
    // start is returned.
    size_t end = start;
    if (text[start] == '(') {
        for (int depth = 0; end < text.size();) {
            depth += (text[end] == '(') - (text[end] == ')');
            ++end;
            if (depth == 0) return end;
        }
        throw ScriptError("\"$(\" lacks its \")\"");
    }
    while (end == start ? std::isalpha(uint8_t(text[end])) : std::isalnum(uint8_t(text[end]))) ++end;
    return end;
}

}  // namespace

Json Substitute(const Json& json, const Parameters& parameters) try {
    const std::string& text = json.AsText();
    if (text.find('$') == std::string::npos) return json;
    std::string filled;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text[at] == '$' ? EndOfReference(text, at + 1) : at + 1;
        // Either an ordinary character or a '$' that starts no reference; both are copied, and
        // "$$" is stepped over as one.
        if (end == at + 1) {
            filled += text[at];
            at += text.compare(at, 2, "$$") == 0 ? 2 : 1;
            continue;
        }
        const bool bracketed = text[at + 1] == '(';
        // For "$(a+1)" at 0, end is 6, so three characters from index 2 are taken: "a+1".
        const std::string reference = text.substr(at + 1 + bracketed, end - at - 1 - 2 * bracketed);
        if (!bracketed && !parameters.contains(reference)) throw ScriptError("unknown parameter $" + reference);
        Json value = Evaluate(reference, parameters);
        if (!value.source.file) value.source = json.source;
        // Returned before ToText, so "$size" can yield a list where "x$size" yields text.
        if (at == 0 && end == text.size()) return value;
        filled += value.ToText();
        at = end;
    }
    Json result(filled);
    result.source = json.source;
    return result;
} catch (const ScriptError& error) {
    FailAt(json, error.what());
}

}  // namespace palisk::cook
