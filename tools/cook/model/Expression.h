#pragma once

#include <map>
#include <string_view>
#include <unordered_map>

#include "cook/model/Noise.h"
#include "cook/model/Value.h"

namespace palisk::cook {

/// The variables and functions that expressions see. An inner variable hides an outer one until its scope closes.
class Environment {
public:
    struct Function {
        size_t fewestArguments;
        std::function<Value(const Value::List&)> call;
    };

    class Scope {
    public:
        explicit Scope(Environment& owner) : environment(owner), depth(owner.defined.size()) {}
        Scope(const Scope&) = delete;
        ~Scope();

    private:
        Environment& environment;
        size_t depth;
    };

    Environment();
    Environment(const Environment&) = delete;

    void Set(const std::string& name, Value value);
    const Value* Find(const std::string& name) const;

    std::map<std::string, Function> functions;
    Dice dice;

private:
    std::unordered_map<std::string, std::vector<Value>> variables;
    std::vector<std::vector<Value>*> defined;
};

using Expression = std::function<Value(Environment&)>;

/// From loosest to tightest: `;` (rows), `,` (lists), `?:`, `||`, `&&`, comparisons, `+ -`, `* / %`, `- !`, `.x [i]`.
/// `#rgb` and `#rrggbb` are colours; an undefined name that starts with a capital is that text.
Expression ParseExpression(std::string_view text);

/// Replaces each "{expression}" by its value.
std::string Interpolate(std::string_view text, Environment& environment);

}  // namespace palisk::cook
