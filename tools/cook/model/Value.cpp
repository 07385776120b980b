/*
 * Reads script values as the kind a caller asks for, and does arithmetic on them. The getters
 * build on Number, Text and Items, which throw a ScriptError quoting the value when the kind is
 * wrong. Text accepts any kind, so those messages can always be made.
 */
#include "cook/model/Value.h"

#include <fmt/format.h>

namespace palisk::cook {

bool Value::IsTrue() const {
    // Emptiness decides for lists and texts, so the text "0" is true while the number 0 is false.
    if (IsList()) return !Items().empty();
    return IsText() ? !Text().empty() : Number() != 0;
}

float Value::Number() const {
    if (const float* number = std::get_if<float>(&content)) return *number;
    throw ScriptError(fmt::format("expected a number, not '{}'", Text()));
}

std::string Value::Text() const {
    if (const auto* text = std::get_if<std::string>(&content)) return *text;
    if (!IsList()) return fmt::format("{:g}", Number());
    std::string joined;
    // The separator depends on the item that follows it: two lists of two give "1,2;3,4".
    for (const Value& item : Items()) joined += (joined.empty() ? "" : item.IsList() ? ";" : ",") + item.Text();
    return joined;
}

const Value::List& Value::Items() const {
    if (const List* list = std::get_if<List>(&content)) return *list;
    throw ScriptError(fmt::format("expected a list, not '{}'", Text()));
}

glm::vec2 Value::Vec2() const {
    if (!IsList()) return glm::vec2(Number());
    if (Items().size() != 2) throw ScriptError(fmt::format("expected two numbers, not '{}'", Text()));
    return {Items()[0].Number(), Items()[1].Number()};
}

glm::vec3 Value::Vec3() const {
    if (!IsList()) return glm::vec3(Number());
    if (Items().size() != 3) throw ScriptError(fmt::format("expected three numbers, not '{}'", Text()));
    return {Items()[0].Number(), Items()[1].Number(), Items()[2].Number()};
}

std::vector<std::vector<float>> Value::Rows(size_t fewest, size_t most) const {
    std::vector<std::vector<float>> rows;
    // A flat list such as "1,2" is wrapped as a single row, so callers need not tell one row from
    // several.
    for (const Value& row : Items().at(0).IsList() ? Items() : List(1, *this)) {
        if (row.Items().size() < fewest || row.Items().size() > most) {
            const std::string wanted = fewest == most ? std::to_string(most) : fmt::format("{} to {}", fewest, most);
            throw ScriptError(fmt::format("expected {} numbers, not '{}'", wanted, row.Text()));
        }
        auto& numbers = rows.emplace_back();
        for (const Value& item : row.Items()) numbers.push_back(item.Number());
    }
    return rows;
}

Value Value::Zip(const Value& a, const Value& b, const std::function<float(float, float)>& operation) {
    // Where the recursion ends. A text gets here too and throws in Number.
    if (!a.IsList() && !b.IsList()) return operation(a.Number(), b.Number());
    if (a.IsList() && b.IsList() && a.Items().size() != b.Items().size()) {
        throw ScriptError(fmt::format("'{}' and '{}' differ in length", a.Text(), b.Text()));
    }
    List result((a.IsList() ? a : b).Items().size());
    for (size_t i = 0; i < result.size(); ++i) {
        // A number is passed down unchanged, to any depth: 2 times (1, (3, 4)) gives (2, (6, 8)).
        result[i] = Zip(a.IsList() ? a.Items()[i] : a, b.IsList() ? b.Items()[i] : b, operation);
    }
    return result;
}

}  // namespace palisk::cook
