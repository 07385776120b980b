/*
 * Turns the text of a recipe into a tree of statements and reads the arguments of each. The text
 * is first joined into logical lines, which are then split into words and nested by their
 * indentation; argument expressions stay text until they are first evaluated. Reading an argument
 * marks it in a table parallel to the statement's own list, so the check for unread ones has to
 * come after all the reads. The reader holds the statement and the environment by reference, and
 * both must outlive it.
 */
#include "cook/model/Script.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <sstream>

namespace palisk::cook {

namespace {

/// Words that stand for `word=1`.
constexpr std::string_view kFlags[] = {"base",     "smooth",   "ground", "tilt",   "solid",    "closed",
                                       "straight", "banked",   "knots",  "cut",    "hidden",   "inactive",
                                       "floor",    "twosided", "open",   "static", "noshadow", "centred"};

struct Line {
    // Of the first physical line where several were joined; errors point here.
    int number;
    size_t indent;
    std::string text;
};

/// Drops comments and joins a line that ends in ";", "," or "\" to the next.
std::vector<Line> LogicalLines(const std::string& text) {
    std::vector<Line> lines;
    std::istringstream stream(text);
    bool continues = false;
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        ++number;
        // Without a comment `find` gives npos, and `min` leaves the line whole.
        line.resize(std::min(line.find("//"), line.size()));
        line.resize(line.find_last_not_of(" \t\r") + 1);
        // This leaves `continues` as it was, so a blank or comment line may stand in the middle of
        // a joined line.
        if (line.empty()) continue;
        const size_t indent = line.find_first_not_of(" \t");
        if (!continues) lines.push_back({number, indent, ""});
        continues = line.ends_with(';') || line.ends_with(',') || line.ends_with('\\');
        // The space keeps the words on either side of the join apart. After a comma or semicolon
        // the next line follows directly.
        if (line.ends_with('\\')) line.back() = ' ';
        lines.back().text += line.substr(indent);
    }
    return lines;
}

/// Splits at spaces, except inside brackets or quotes and after a comma or semicolon.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words(1);
    int depth = 0;
    bool quoted = false;
    for (const char letter : text) {
        if (letter == '"') quoted = !quoted;
        if (!quoted) depth += (letter == '(' || letter == '{') - (letter == ')' || letter == '}');
        std::string& word = words.back();
        // `box (1, 2) a=3` gives `box`, `(1, 2)` and `a=3`. Outside brackets `1, 2` loses its
        // space and stays one word, `1,2`.
        if (letter != ' ' || depth > 0 || quoted) {
            word += letter;
        } else if (!word.empty() && !word.ends_with(',') && !word.ends_with(';')) {
            words.emplace_back();
        }
    }
    return words;
}

Statement::Argument ParseArgument(const std::string& word) {
    if (std::ranges::count(kFlags, word)) return {word, "1", {}};
    const size_t keyLength =
        size_t(std::ranges::find_if(word, [](uint8_t c) { return !std::isalnum(c); }) - word.begin());
    // `n=3` has a key, but `n==3` is a value given by position. Reading at the word's end is
    // allowed, since a string has a null there.
    const bool keyed = keyLength > 0 && word[keyLength] == '=' && word[keyLength + 1] != '=';
    if (!keyed) return {"", word, {}};
    return {word.substr(0, keyLength), word.substr(keyLength + 1), {}};
}

/// "a : b" is short for b indented under a.
Statement ParseLine(const std::string& file, const Line& line) {
    Statement first;
    Statement* current = &first;
    for (const std::string& word : SplitWords(line.text)) {
        if (word == ":") {
            // Each ':' goes one level deeper: `a : b : c` puts c under b and b under a.
            current = &current->body.emplace_back();
        } else if (current->command.empty()) {
            *current = {file, line.number, Dice::Seed(line.text + word), word, {}, {}};
        } else {
            current->arguments.push_back(ParseArgument(word));
        }
    }
    if (current->command.empty()) throw CookError(file, line.number, "nothing follows the ':'");
    return first;
}

// Takes one block off the front of `lines`, which is shared with the caller, and stops at the
// first line indented less than the block.
void ParseBlock(const std::string& file, std::span<const Line>& lines, std::vector<Statement>& block) {
    const size_t indent = lines.front().indent;
    while (!lines.empty() && lines.front().indent >= indent) {
        // Deeper lines were already taken by the recursive call, so this catches a return to a
        // level that no block has: indents of 0, 4 and 2 fail at the 2.
        if (lines.front().indent != indent) throw CookError(file, lines.front().number, "uneven indentation");
        // After `a : b` the lines indented below belong to b, so the chain is followed to its end.
        Statement* innermost = &block.emplace_back(ParseLine(file, lines.front()));
        while (!innermost->body.empty()) innermost = &innermost->body.back();
        lines = lines.subspan(1);
        if (!lines.empty() && lines.front().indent > indent) ParseBlock(file, lines, innermost->body);
    }
}

}  // namespace

Value Statement::Argument::Evaluate(Environment& environment) const {
    // The parsed form stays in the statement, so running the same line again only evaluates it.
    if (!expression) expression = ParseExpression(text);
    return expression(environment);
}

std::vector<Statement> ParseScript(const SourceFile& source) {
    const std::vector<Line> lines = LogicalLines(source.text);
    std::vector<Statement> statements;
    // A block ends at a shallower line, so a script that starts indented can take more than one.
    for (std::span<const Line> rest = lines; !rest.empty();) ParseBlock(source.path, rest, statements);
    return statements;
}

Arguments::Arguments(const Statement& source, Environment& variables)
    : statement(source), environment(variables), read(source.arguments.size()) {}

const Statement::Argument* Arguments::Raw(Key key) {
    int position = 0;
    for (size_t i = 0; i < read.size(); ++i) {
        const Statement::Argument& argument = statement.arguments[i];
        // Arguments with a key do not count towards positions. Of a key given twice only the first
        // is found; the second stays unread and is reported by CheckAllRead.
        if (argument.key.empty() ? position++ != key.position : argument.key != key.name) continue;
        // A hidden key looks absent and is not marked as read.
        if (std::ranges::count(hidden, argument.key)) break;
        read[i] = true;
        return &argument;
    }
    return nullptr;
}

std::optional<Value> Arguments::Find(Key key) {
    const Statement::Argument* argument = Raw(key);
    return argument ? std::optional(argument->Evaluate(environment)) : std::nullopt;
}

Value Arguments::Need(Key key) {
    if (auto value = Find(key)) return std::move(*value);
    Missing(key);
}

int Arguments::Count(Key key, int fallback, int fewest) {
    constexpr float kMost = 100'000;
    const float count = Number(key, float(fallback));
    // The negated form refuses NaN too, and the test must precede the conversion, which is
    // undefined for floats beyond the range of int. With 3 as the fewest, 2.9 is refused, while
    // 3.7 passes and gives 3.
    if (!(count >= float(fewest) && count <= kMost)) {
        throw ScriptError(fmt::format("the count {:g} is not between {} and {:g}", count, fewest, kMost));
    }
    return int(count);
}

std::string Arguments::Word(Key key, const std::optional<std::string>& fallback) {
    const Statement::Argument* argument = Raw(key);
    if (!argument && !fallback) Missing(key);
    if (!argument) return *fallback;
    // A quote or an opening bracket marks an expression; other text is tried as a variable and
    // then taken as written.
    if (argument->text.starts_with('"') || argument->text.starts_with('(')) return Need(key).Text();
    const Value* variable = environment.Find(argument->text);
    return variable && variable->IsText() ? variable->Text() : Interpolate(argument->text, environment);
}

int Arguments::Axis(Key key, const char* fallback) {
    const std::string word = Word(key, fallback);
    if (word != "x" && word != "y" && word != "z") throw ScriptError(fmt::format("'{}' is not x, y or z", word));
    return word[0] - 'x';
}

void Arguments::CheckAllRead() const {
    for (size_t i = 0; i < read.size(); ++i) {
        const Statement::Argument& argument = statement.arguments[i];
        if (read[i]) continue;
        throw ScriptError(fmt::format("{} has no use for '{}'", statement.command,
                                      argument.key.empty() ? argument.text : argument.key + "="));
    }
}

void Arguments::Missing(Key key) const {
    throw ScriptError(key.name.empty() ? fmt::format("{} lacks value {}", statement.command, key.position + 1)
                                       : fmt::format("{} needs {}=", statement.command, key.name));
}

}  // namespace palisk::cook
