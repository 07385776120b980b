#pragma once

#include <optional>

#include "cook/Recipe.h"
#include "cook/model/Expression.h"

namespace palisk::cook {

/// One line of a model recipe, `command value key=value flag`, with the lines indented under it.
struct Statement {
    struct Argument {
        std::string key;  // empty for a value given by position
        std::string text;
        mutable Expression expression;  // parsed at first use: names and paths are never expressions

        Value Evaluate(Environment& environment) const;
    };

    std::string file;
    int line = 0;
    uint64_t seed = 0;  // from the line's text, so that editing one line leaves the dice of the others alone
    std::string command;
    std::vector<Argument> arguments;
    std::vector<Statement> body;
};

std::vector<Statement> ParseScript(const SourceFile& source);

/// Reads a statement's arguments and remembers which were read, so that a misspelt one is reported.
class Arguments {
public:
    /// An argument's position among those without a key, or its key.
    struct Key {
        Key(int index) : position(index) {}
        Key(const char* key) : name(key) {}
        Key(const std::string& key) : name(key) {}
        int position = -1;
        std::string_view name;
    };

    Arguments(const Statement& source, Environment& variables);

    const Statement::Argument* Raw(Key key);
    bool Has(Key key) { return Raw(key) != nullptr; }
    std::optional<Value> Find(Key key);
    Value Need(Key key);

    bool Flag(Key key) { return Find(key).value_or(0.0f).IsTrue(); }
    float Number(Key key, float fallback) { return Find(key).value_or(fallback).Number(); }
    int Count(Key key, int fallback, int fewest);
    glm::vec3 Vec3(Key key, glm::vec3 fallback) { return Find(key).value_or(fallback).Vec3(); }
    /// A name or path, as written but for "{expressions}"; a variable that holds a text gives that text.
    std::string Word(Key key, const std::optional<std::string>& fallback = std::nullopt);
    /// 0, 1 or 2 for "x", "y" or "z".
    int Axis(Key key, const char* fallback);

    /// Makes a key invisible to later reads: a part's parameter may share its name with a modifier.
    void Hide(const std::string& key) { hidden.push_back(key); }
    void ShowAll() { hidden.clear(); }
    void CheckAllRead() const;

    const Statement& statement;

private:
    [[noreturn]] void Missing(Key key) const;

    Environment& environment;
    std::vector<bool> read;
    std::vector<std::string> hidden;
};

}  // namespace palisk::cook
