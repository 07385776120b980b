/*
 * Compiles expression text into closures and runs them against an Environment. The parser descends
 * from the loosest operator to the tightest, straight on the characters, and each step returns a
 * closure that holds its operands. Syntax errors therefore appear while parsing, unknown names and
 * functions when the closure runs. The environment keeps a stack of values per variable and a log
 * of definitions that a closing Scope unwinds. Random functions share its dice, so results depend
 * on the order of evaluation.
 */
#include "cook/model/Expression.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <utility>

namespace palisk::cook {

namespace {

using List = Value::List;
using Arithmetic = float (*)(float, float);

struct Operator {
    std::string_view sign;
    int level;
    Arithmetic apply;  // none: compares whole values
};

// Must equal the highest level in the table below, as Binary hands over to Unary beyond it.
constexpr int kTightestLevel = 4;
// The first sign that fits is taken, so within a level a longer sign must precede its own prefix:
// with "<" before "<=", the text "a <= b" would fail at "=". The remainder rounds downwards, so -1
// % 4 is -1 - 4 * floor(-0.25) = 3.
constexpr Operator kOperators[] = {
    {"||", 0, [](float a, float b) { return float(a != 0 || b != 0); }},
    {"&&", 1, [](float a, float b) { return float(a != 0 && b != 0); }},
    {"==", 2, nullptr},
    {"!=", 2, nullptr},
    {"<=", 2, [](float a, float b) { return float(a <= b); }},
    {">=", 2, [](float a, float b) { return float(a >= b); }},
    {"<", 2, [](float a, float b) { return float(a < b); }},
    {">", 2, [](float a, float b) { return float(a > b); }},
    {"+", 3, [](float a, float b) { return a + b; }},
    {"-", 3, [](float a, float b) { return a - b; }},
    {"*", 4, [](float a, float b) { return a * b; }},
    {"/", 4, [](float a, float b) { return a / b; }},
    {"%", 4, [](float a, float b) { return a - b * std::floor(a / b); }},
};

Expression Constant(Value value) {
    return [value = std::move(value)](Environment&) { return value; };
}

// Runs from left to right, which keeps random draws in the order they are written.
List EvaluateAll(const std::vector<Expression>& expressions, Environment& environment) {
    List values;
    for (const Expression& expression : expressions) values.push_back(expression(environment));
    return values;
}

Expression Element(Expression list, Expression index) {
    return [=](Environment& environment) {
        const Value value = list(environment);
        const float at = index(environment).Number();
        // Written as a negation so that NaN fails too. The index is cut to a whole number: with
        // three elements, 1.9 picks element 1, and 3 or -0.5 fails.
        if (!(at >= 0 && at < float(value.Items().size()))) {
            throw ScriptError(fmt::format("'{}' has no element {:g}", value.Text(), at));
        }
        return value.Items()[size_t(at)];
    };
}

class Parser {
public:
    explicit Parser(std::string_view source) : whole(source), rest(source) {}

    Expression All() {
        Expression expression = Rows();
        SkipSpaces();
        // Without this, "1 2" would quietly yield 1.
        if (!rest.empty()) Fail();
        return expression;
    }

private:
    [[noreturn]] void Fail() const {
        throw ScriptError(rest.empty() ? fmt::format("'{}' ends too soon", whole)
                                       : fmt::format("cannot read '{}' at '{}'", whole, rest.substr(0, 12)));
    }

    // When nothing but spaces is left, find_first_not_of gives npos and the minimum removes the
    // whole rest.
    void SkipSpaces() { rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size())); }

    // A failed attempt consumes no more than spaces, so callers can try one sign after another.
    bool Take(std::string_view sign) {
        SkipSpaces();
        if (!rest.starts_with(sign)) return false;
        rest.remove_prefix(sign.size());
        return true;
    }

    void Expect(std::string_view sign) {
        if (!Take(sign)) Fail();
    }

    // Does not skip spaces itself. Digits may lead, which colours such as "#00f" rely on.
    std::string Name() {
        size_t length = 0;
        while (length < rest.size() && (std::isalnum(uint8_t(rest[length])) || rest[length] == '_')) ++length;
        if (length == 0) Fail();
        // The exchange moves rest past the name while the old view is still there to cut the name
        // from.
        return std::string(std::exchange(rest, rest.substr(length)).substr(0, length));
    }

    std::vector<Expression> Separated(std::string_view separator, Expression (Parser::*item)()) {
        std::vector<Expression> items{(this->*item)()};
        while (Take(separator)) items.push_back((this->*item)());
        return items;
    }

    // A single item stays itself, so "(a)" merely groups. "1, 2" becomes a list, and "1, 2; 3, 4"
    // a list of two lists.
    static Expression Listed(std::vector<Expression> items) {
        if (items.size() == 1) return items[0];
        return [items = std::move(items)](Environment& environment) { return Value(EvaluateAll(items, environment)); };
    }

    Expression Rows() { return Listed(Separated(";", &Parser::Row)); }
    Expression Row() { return Listed(Separated(",", &Parser::Choice)); }

    // Both branches recurse, so "a ? b : c ? d : e" puts the second choice in the last branch.
    // Just the chosen branch runs: the other draws no dice, and unknown names in it do no harm.
    Expression Choice() {
        const Expression condition = Binary(0);
        if (!Take("?")) return condition;
        const Expression yes = Choice();
        Expect(":");
        const Expression no = Choice();
        return [=](Environment& environment) { return (condition(environment).IsTrue() ? yes : no)(environment); };
    }

    const Operator* TakeOperator(int level) {
        for (const Operator& candidate : kOperators) {
            if (candidate.level == level && Take(candidate.sign)) return &candidate;
        }
        return nullptr;
    }

    // Parses the tighter level first, then loops, which groups to the left: "8 - 3 - 2" is (8 - 3)
    // - 2 = 3.
    Expression Binary(int level) {
        if (level > kTightestLevel) return Unary();
        Expression left = Binary(level + 1);
        while (const Operator* op = TakeOperator(level)) {
            // The closure copies the expression built so far before left is replaced by the
            // closure itself.
            left = [op, left, right = Binary(level + 1)](Environment& environment) {
                // Both sides run even for "&&" and "||", so the right side of "n && f(n)" is
                // evaluated, and can throw, when n is 0.
                const Value a = left(environment), b = right(environment);
                return op->apply ? Value::Zip(a, b, op->apply) : Value(float((a == b) == (op->sign == "==")));
            };
        }
        return left;
    }

    Expression Unary() {
        if (Take("-")) {
            return [operand = Unary()](Environment& e) { return Value::Zip(0.0f, operand(e), std::minus<float>()); };
        }
        if (Take("!")) return [operand = Unary()](Environment& e) { return Value(float(!operand(e).IsTrue())); };
        Expression value = Atom();
        // Suffixes apply in the order they are read, so "a[1].x" takes element 1 and then its x. A
        // sign in front applies to the result, as Unary reads it before the atom.
        while (true) {
            if (Take("[")) {
                value = Element(value, Choice());
                Expect("]");
            } else if (Take(".")) {
                // The position in "xyzw" is the index: ".y" reads element 1.
                const size_t axis = std::string_view("xyzw").find(Name());
                if (axis == std::string_view::npos) Fail();
                value = Element(value, Constant(float(axis)));
            } else {
                return value;
            }
        }
    }

    Expression Atom() {
        if (Take("(")) {
            Expression inner = Rows();
            Expect(")");
            return inner;
        }
        if (Take("#")) return Constant(Color(Name()));
        if (Take("\"")) {
            // If the closing quote is missing, the text takes everything that is left and Expect
            // then reports that the expression ends too soon.
            const std::string text(rest.substr(0, rest.find('"')));
            rest.remove_prefix(text.size());
            Expect("\"");
            // Braces are filled at each run, so one compiled text follows changing variables; a
            // mistake inside them shows up then, not while parsing.
            return [text](Environment& environment) { return Value(Interpolate(text, environment)); };
        }
        if (rest.empty()) Fail();
        if (std::isdigit(uint8_t(rest[0])) || rest[0] == '.') {
            float number = 0;
            const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
            // A dot without digits ends here. A minus is not part of the number, as Unary has
            // already taken it.
            if (error != std::errc()) Fail();
            rest.remove_prefix(size_t(end - rest.data()));
            return Constant(number);
        }
        const std::string name = Name();
        if (Take("(")) return Call(name);
        // Looked up at each run, and a variable wins over the reading of a capitalised name as
        // text.
        return [name](Environment& environment) {
            if (const Value* value = environment.Find(name)) return *value;
            if (std::isupper(uint8_t(name[0]))) return Value(name);
            throw ScriptError(fmt::format("unknown name '{}'", name));
        };
    }

    Expression Call(const std::string& name) {
        std::vector<Expression> arguments;
        if (!Take(")")) {
            // Commas separate arguments here, so a list needs parentheses of its own: count((4, 5,
            // 6)) is 3, while count(4, 5, 6) has three arguments.
            arguments = Separated(",", &Parser::Choice);
            Expect(")");
        }
        return [name, arguments](Environment& environment) {
            const auto found = environment.functions.find(name);
            if (found == environment.functions.end()) throw ScriptError(fmt::format("unknown function '{}'", name));
            // Extra arguments are let through; pick takes any number and noise an optional fourth.
            if (arguments.size() < found->second.fewestArguments) {
                throw ScriptError(fmt::format("{}() needs {} arguments", name, found->second.fewestArguments));
            }
            return found->second.call(EvaluateAll(arguments, environment));
        };
    }

    static glm::vec3 Color(std::string digits) {
        // "f80" doubles to "ff8800", whose parts 255, 136 and 0 become about 1, 0.53 and 0. This
        // runs while parsing, so a bad colour fails even in a branch that is not chosen.
        if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
        if (digits.size() != 6 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            throw ScriptError(fmt::format("'#{}' is not a colour", digits));
        }
        const unsigned long bits = std::stoul(digits, nullptr, 16);
        return glm::vec3(bits >> 16, (bits >> 8) & 255, bits & 255) / 255.0f;
    }

    std::string_view whole;
    std::string_view rest;
};

Value Mix(const Value& a, const Value& b, float t) {
    return Value::Zip(a, b, [t](float x, float y) { return glm::mix(x, y, glm::clamp(t, 0.0f, 1.0f)); });
}

}  // namespace

// Undoes the definitions made since the scope opened, newest first, each by dropping the last
// value of its variable. If x is 1 outside and 2 inside, closing drops the 2 and x is 1 again.
// Nested scopes must close in reverse order of opening.
Environment::Scope::~Scope() {
    for (; environment.defined.size() > depth; environment.defined.pop_back()) environment.defined.back()->pop_back();
}

Environment::Environment() {
    const auto unary = [this](const char* name, float (*apply)(float)) {
        // Value::Zip takes two operands, so the second is a dummy zero that the function ignores.
        functions[name] = {
            1, [apply](const List& a) { return Value::Zip(a[0], 0.0f, [apply](float x, float) { return apply(x); }); }};
    };
    const auto binary = [this](const char* name, Arithmetic apply) {
        functions[name] = {2, [apply](const List& a) { return Value::Zip(a[0], a[1], apply); }};
    };
    // Angles are in degrees throughout: the argument here, and the result of atan, which takes y
    // first, so atan(1, 0) is 90.
    unary("sin", [](float x) { return std::sin(glm::radians(x)); });
    unary("cos", [](float x) { return std::cos(glm::radians(x)); });
    unary("abs", [](float x) { return std::abs(x); });
    unary("sqrt", [](float x) { return std::sqrt(x); });
    unary("floor", [](float x) { return std::floor(x); });
    binary("min", [](float a, float b) { return std::min(a, b); });
    binary("max", [](float a, float b) { return std::max(a, b); });
    binary("pow", [](float a, float b) { return std::pow(a, b); });
    binary("hypot", [](float a, float b) { return std::hypot(a, b); });
    binary("atan", [](float a, float b) { return glm::degrees(std::atan2(a, b)); });
    functions["count"] = {1, [](const List& a) { return float(a[0].Items().size()); }};
    functions["mix"] = {3, [](const List& a) { return Mix(a[0], a[1], a[2].Number()); }};
    // The value comes first and the edges after it, unlike in glm: ramp(5, 0, 10) is 0.5.
    functions["ramp"] = {3, [](const List& a) { return glm::smoothstep(a[1].Number(), a[2].Number(), a[0].Number()); }};
    // One draw serves the whole call, so rand between two colours gives a blend of them and not a
    // separate random number per channel. These functions hold `this`, which is why an Environment
    // cannot be copied.
    functions["rand"] = {2, [this](const List& a) { return Mix(a[0], a[1], dice.Between(0, 1)); }};
    functions["chance"] = {1, [this](const List& a) { return float(dice.Between(0, 1) < a[0].Number()); }};
    // Chooses among the arguments, which have already been evaluated, dice draws included. The
    // minimum of one keeps the divisor from being zero.
    functions["pick"] = {1, [this](const List& a) { return a[dice.Bits() % a.size()]; }};
    functions["noise"] = {
        3, [](const List& a) {
            return Noise({a[0].Number(), a[1].Number()}, a[2].Number(), a.size() > 3 ? a[3].Number() : 0);
        }};
}

// Pushes a new value over the old one instead of replacing it, so that a scope can restore it. The
// logged pointers survive rehashing, since an unordered_map does not move its elements.
void Environment::Set(const std::string& name, Value value) {
    defined.emplace_back(&variables[name])->push_back(std::move(value));
}

const Value* Environment::Find(const std::string& name) const {
    const auto found = variables.find(name);
    // A variable whose scopes have closed keeps an entry with an empty stack, which counts as
    // undefined.
    return found == variables.end() || found->second.empty() ? nullptr : &found->second.back();
}

// The closures copy the names and texts they need, so `text` need not outlive this call.
Expression ParseExpression(std::string_view text) { return Parser(text).All(); }

std::string Interpolate(std::string_view text, Environment& environment) {
    const size_t open = text.find('{');
    if (open == std::string_view::npos) return std::string(text);
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) throw ScriptError(fmt::format("'{}' lacks a '}}'", text));
    // The first '}' ends the expression, so braces do not nest. Recursing on what follows it means
    // an inserted value is not itself searched for braces.
    const std::string value = ParseExpression(text.substr(open + 1, close - open - 1))(environment).Text();
    return std::string(text.substr(0, open)) + value + Interpolate(text.substr(close + 1), environment);
}

}  // namespace palisk::cook
