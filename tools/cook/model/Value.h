#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace palisk::cook {

/// A fault in a statement; the interpreter adds the file and line.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A number, a text or a list of values. Vectors and colours are lists of numbers. Asking for a kind that the value
/// does not have throws a ScriptError.
class Value {
public:
    using List = std::vector<Value>;

    Value(float number = 0) : content(number) {}
    Value(std::string text) : content(std::move(text)) {}
    Value(List list) : content(std::move(list)) {}
    Value(glm::vec3 v) : content(List{v.x, v.y, v.z}) {}

    bool IsText() const { return std::holds_alternative<std::string>(content); }
    bool IsList() const { return std::holds_alternative<List>(content); }
    bool IsTrue() const;

    float Number() const;
    std::string Text() const;
    const List& Items() const;
    /// A single number stands for all components.
    glm::vec2 Vec2() const;
    glm::vec3 Vec3() const;
    /// The numbers of "a,b; c,d" row by row; each row must have from `fewest` to `most`.
    std::vector<std::vector<float>> Rows(size_t fewest, size_t most) const;

    /// Applies `operation` to numbers, element by element to lists; a number pairs with every element.
    static Value Zip(const Value& a, const Value& b, const std::function<float(float, float)>& operation);

    bool operator==(const Value&) const = default;

private:
    std::variant<float, std::string, List> content;
};

}  // namespace palisk::cook
