/*
 * Expands a YAML source into finished documents by walking its tree recursively. Documents opens
 * the source, which parses it, opens its imports and works out its top-level parameters; then
 * either the whole file or each entry of `assets` becomes a document. Expand and its helpers
 * replace parameters, run loops and conditions, and lead through Include back to Open and Read for
 * other files. The parameters in force travel down in a Scope, while the parsed files and the
 * nesting depth are shared by the whole walk.
 */
#include "cook/data/Expander.h"

#include <fmt/format.h>

#include <set>

#include "cook/data/Merge.h"
#include "cook/data/ModelTree.h"
#include "cook/data/Parameters.h"
#include "cook/data/Yaml.h"
#include "engine/core/Text.h"

namespace palisk::cook {
namespace {

// Forty nested levels are accepted and the next one fails, which is how a file that includes
// itself is stopped.
constexpr int kDeepestInclude = 40;

// ExpandFile takes these out of a file's top level, where they steer the expansion and are not
// content. Deeper down they are ordinary keys.
const std::set<std::string> kFileKeys = {"import", "parts", "assets", "each", "columns", "output"};
// ExpandMap leaves these out of its result at every depth.
const std::set<std::string> kInstructions = {"include", "with", "params", "for", "if"};

/// A YAML file with its top-level parameters worked out.
struct File {
    Json content;
    Parameters parameters;
    // IncludePart searches these, in the order they were imported, after the file's own parts and
    // assets.
    std::vector<std::shared_ptr<const File>> imports;
};
using FileRef = std::shared_ptr<const File>;

// Nested scopes are copies, so a parameter set for a part or a loop turn does not leak back to its
// surroundings.
struct Scope {
    FileRef file;
    Parameters parameters;
};

// A single value counts as a list of one, so `include: a` and `include: [a]` mean the same.
std::vector<Json> AsList(const Json& json) {
    return json.IsArray() || json.IsNull() ? json.Items() : std::vector<Json>(1, json);
}

// Anything but a number or a bool is true when its text is not empty, so the text "0" is true
// while the number 0 is false.
bool IsTrue(const Json& json) {
    return json.IsNumber() ? json.AsDouble() != 0 : json.IsBool() ? json.AsBool() : !json.ToText().empty();
}

/// A list, or the whole numbers of "1..8".
std::vector<Json> LoopValues(const Json& values) {
    if (values.IsArray()) return values.Items();
    // "1..8" becomes "1:8", as the split is on a single character, and then the ends "1" and "8".
    const std::vector<std::string> ends = Split(ReplaceAll(values.AsText(), "..", ":"), ':');
    const auto first = ParseInt(ends.at(0)), last = ParseInt(ends.back());
    if (ends.size() != 2 || !first || !last) FailAt(values, "a loop runs over a list or a range such as 1..8");
    std::vector<Json> numbers;
    // Both ends are included. A range that runs backwards, such as 8..1, gives no values and so no
    // turns.
    for (int number = *first; number <= *last; ++number) numbers.emplace_back(number);
    return numbers;
}

class Expander {
public:
    explicit Expander(Job& cooking) : job(cooking) {}

    std::vector<Document> Documents(bool areObjects) {
        // For "Sounds/Shot" the name is "Shot". Without a slash rfind returns npos, and npos + 1
        // wraps to 0, which takes the whole name.
        const FileRef file = Open(job.Source(), {{"name", job.Name().substr(job.Name().rfind('/') + 1)}});
        if (!file->content.Has("assets"))
            return {Named(job.Name(), ExpandFile(file, areObjects), file->content, areObjects)};
        std::vector<Document> documents;
        for (const auto& [name, entry] : file->content["assets"].Members()) {
            const Scope scope = EntryScope(file, name, {});
            // The output pattern is expanded in the entry's scope, so it can use the entry's
            // parameters. Without one, the entry "Tank" in the source "Data/Enemies" becomes
            // "Data/Tank".
            const std::string output =
                file->content.Has("output") ? Expand(file->content["output"], scope).ToText() : name;
            // A name written in `each` counts as named by the source, just like one in the entry.
            const Json& namer = file->content["each"].Has("name") ? file->content["each"] : entry;
            documents.push_back(Named(job.Beside(output), ExpandEntry(name, scope, areObjects), namer, areObjects));
        }
        return documents;
    }

private:
    /// A root object is called after its resource, not after its model or base, unless the source itself names it.
    static Document Named(const std::string& path, Json content, const Json& written, bool isObject) {
        if (isObject && content.IsObject() && !content.Has("class") && !written.Has("name")) {
            content.Set("name", path.substr(path.rfind('/') + 1));
        }
        return {path, std::move(content)};
    }

    // The parsed text is reused for a path seen before, but the parameters are worked out on each
    // call because `given` can differ. A value in `given` beats the file's own `params`, which
    // beat those of its imports; a later import beats an earlier one.
    FileRef Open(const SourceFile& source, Parameters given) {
        auto [parsed, isNew] = contents.try_emplace(source.path);
        if (isNew) parsed->second = ParseYaml(source);
        const auto file = std::make_shared<File>(File{parsed->second, {}, {}});
        // Import names are taken as written, since the file's own parameters are not worked out
        // yet.
        for (const Json& name : AsList(file->content["import"])) {
            const Deeper deeper(*this, name);
            const FileRef& imported = file->imports.emplace_back(Open(Read(name, name.ToText()), {}));
            for (const auto& [key, value] : imported->parameters) file->parameters[key] = value;
        }
        file->parameters = WithParameters({file, file->parameters}, file->content, given).parameters;
        return file;
    }

    /// Looks beside the file that names it first.
    SourceFile Read(const Json& where, const std::string& name) {
        const std::filesystem::path from = where.source.file ? where.source.file : job.Source().path;
        std::string top = job.Source().path;
        // Cuts the source's path down to the assets root: with the title "sniper" and the name
        // "Data/Tank", everything from "sniper/Data/Tank" on is dropped.
        top.resize(top.rfind(job.Title() + "/" + job.Name()));
        const std::filesystem::path folder = from.parent_path().lexically_relative(top);
        const std::string beside = (folder.lexically_relative(*folder.begin()) / name).lexically_normal();
        for (const std::string& path : {beside, name}) {
            if (auto source = job.ReadSource(path + ".yaml")) return std::move(*source);
        }
        FailAt(where, fmt::format("there is no part or file \"{}\"", name));
    }

    /// Adds what was given, and the defaults under `params` for the rest.
    Scope WithParameters(Scope scope, const Json& definition, const Parameters& given) {
        for (const auto& [name, value] : given) scope.parameters[name] = value;
        for (const auto& [name, value] : definition["params"].Members()) {
            // Each default is expanded with the parameters set so far, so it can build on given
            // values and on defaults handled before it.
            if (!given.contains(name)) scope.parameters[name] = Expand(value, scope);
        }
        return scope;
    }

    Json ExpandFile(const FileRef& file, bool isObject) {
        Json body = file->content;
        if (body.IsObject())
            std::erase_if(body.EditMembers(), [](const JsonMember& m) { return kFileKeys.contains(m.key); });
        // ExpandBody, not Expand: the latter would work out `params` again with nothing given and
        // put the defaults over the given values.
        return ExpandBody(body, {file, file->parameters}, isObject);
    }

    /// An entry of `assets` is a row of values for `columns`, or a map whose `with` gives parameters to `each`.
    Scope EntryScope(const FileRef& file, const std::string& name, Parameters given) {
        const Json& entry = file->content["assets"][name];
        const std::vector<Json>& columns = file->content["columns"].Items();
        if (entry.Items().size() > columns.size()) FailAt(entry, "the row has more values than there are columns");
        Scope scope{file, file->parameters};
        scope.parameters["name"] = name.substr(name.rfind('/') + 1);
        // With the columns [health, speed] the row [10, 3] gives health 10 and speed 3. A shorter
        // row leaves the rest to the defaults in `each`. emplace does not replace, so a value from
        // the caller beats the row's.
        for (size_t i = 0; i < entry.Items().size(); ++i)
            given.emplace(columns[i].ToText(), Expand(entry.Items()[i], scope));
        // When the entry has an `include`, its `with` is meant for the included part, and
        // ExpandMap passes it on there.
        if (!entry.Has("include")) given.merge(Given(entry, scope));
        return WithParameters(WithParameters(scope, file->content["each"], given), entry, given);
    }

    // A map is laid over what `each` gives, a text replaces it, and a row adds nothing more
    // because its values are already in the scope.
    Json ExpandEntry(const std::string& name, const Scope& scope, bool isObject) {
        const Json &each = scope.file->content["each"], &entry = scope.file->content["assets"][name];
        Json base = ExpandBody(each, scope, isObject && !entry.Has("class"));
        return entry.IsObject() ? ExpandMap(entry, scope, isObject, std::move(base))
               : entry.IsText() ? Expand(entry, scope)
                                : base;
    }

    Parameters Given(const Json& map, const Scope& scope) {
        Parameters given;
        // The values are expanded in the scope of the includer. `children` may hold objects, so
        // `model` and `edit` work inside it.
        for (const auto& [name, value] : map["with"].Members()) given[name] = Expand(value, scope, name == "children");
        return given;
    }

    std::optional<Json> IncludePart(const FileRef& file, const std::string& name, const Parameters& given,
                                    bool isObject) {
        if (const Json* part = file->content["parts"].Find(name)) {
            // A part sees its own file's parameters and what it was given, not the other variables
            // of the place that includes it.
            return ExpandBody(*part, WithParameters({file, file->parameters}, *part, given), isObject);
        }
        if (file->content["assets"].Has(name)) return ExpandEntry(name, EntryScope(file, name, given), isObject);
        for (const FileRef& imported : file->imports) {
            if (auto part = IncludePart(imported, name, given, isObject)) return part;
        }
        return std::nullopt;
    }

    // "Wheel" is looked for among the parts of this file and its imports, then as a file.
    // "Vehicles#Wheel" opens the file "Vehicles" and accepts only a part called "Wheel".
    Json Include(const Json& target, const Parameters& given, const Scope& scope, bool isObject) {
        const Deeper deeper(*this, target);
        const std::string name = target.ToText();
        const size_t hash = name.find('#');
        if (hash == std::string::npos) {
            if (auto part = IncludePart(scope.file, name, given, isObject)) return std::move(*part);
            Parameters named = given;
            // An included file works under the includer's name, unless `with` gives another.
            if (scope.parameters.contains("name")) named.emplace("name", scope.parameters.at("name"));
            return ExpandFile(Open(Read(target, name), named), isObject);
        }
        auto part = IncludePart(Open(Read(target, name.substr(0, hash)), {}), name.substr(hash + 1), given, isObject);
        if (!part) FailAt(target, fmt::format("there is no part \"{}\"", name));
        return std::move(*part);
    }

    // Opens a new scope when the value has `params` of its own.
    Json Expand(const Json& json, const Scope& scope, bool isObject = false) {
        return json.Has("params") ? ExpandMap(json, WithParameters(scope, json, {}), isObject)
                                  : ExpandBody(json, scope, isObject);
    }

    /// For a value whose `params` are in the scope already.
    Json ExpandBody(const Json& json, const Scope& scope, bool isObject) {
        if (json.IsObject()) return ExpandMap(json, scope, isObject);
        if (!json.IsArray()) return Substitute(json, scope.parameters);
        Json list = Json::Array();
        list.source = json.source;
        for (const Json& item : json.Items()) {
            for (const Scope& turn : Turns(item, scope)) ExpandItem(item, turn, isObject, list.EditItems());
            // Turns is empty both without a loop and for a loop over nothing. Only the first case
            // gives an item here, so an empty loop adds none.
            if (!item.Has("for")) ExpandItem(item, scope, isObject, list.EditItems());
        }
        return list;
    }

    /// The scopes of an item's loop, whose variables advance together.
    std::vector<Scope> Turns(const Json& item, const Scope& scope) {
        std::vector<Scope> turns;
        for (const auto& [variable, written] : item["for"].Members()) {
            // Expanded in the outer scope, so one loop variable cannot refer to another of the
            // same loop.
            const std::vector<Json> values = LoopValues(Expand(written, scope));
            if (turns.empty()) turns.resize(values.size(), scope);
            if (values.size() != turns.size()) FailAt(written, "the lists of one loop differ in length");
            for (size_t i = 0; i < values.size(); ++i) {
                turns[i].parameters[variable] = values[i];
                // For {n: 1..3, side: [a, b, c]} there are three turns, (1, a), (2, b) and (3, c),
                // with `index` 0, 1 and 2.
                turns[i].parameters["index"] = i;
            }
        }
        if (item.Has("for") && !item["for"].IsObject()) FailAt(item["for"], "write a loop as for: {n: 1..8}");
        return turns;
    }

    void ExpandItem(const Json& item, const Scope& scope, bool isObject, std::vector<Json>& list) {
        // Tested first and once for each turn, so an item that is left out reads no files.
        if (item.Has("if") && !IsTrue(Expand(item["if"], scope))) return;
        const auto splice = [&](const Json& items) { std::ranges::copy(AsList(items), std::back_inserter(list)); };
        if (item.Has("gather")) {
            for (const SourceFile& source : job.ReadSources(Expand(item["gather"], scope).ToText(), ".yaml")) {
                const Deeper deeper(*this, item);
                splice(ExpandFile(Open(source, {}), isObject));
            }
        } else if (item.Has("items")) {
            // A map with only `items` and instructions stands for its list, which is spliced in.
            // With any other key, `items` is ordinary data of the map.
            const bool onlyInstructions = std::ranges::all_of(item.Members(), [](const JsonMember& member) {
                return member.key == "items" || kInstructions.contains(member.key);
            });
            splice(onlyInstructions ? Expand(item["items"], scope, isObject) : Expand(item, scope, isObject));
        } else if (item.Has("include")) {
            splice(Expand(item, scope, isObject));
        } else {
            list.push_back(Expand(item, scope, isObject));
        }
    }

    // Builds the map in layers, each merged over the last: `result` as passed in, the includes in
    // order, the model, the map's own keys and finally the edits.
    Json ExpandMap(const Json& map, const Scope& scope, bool isObject, Json result = {}) {
        isObject = isObject && !map.Has("class") && !result.Has("class");
        for (const Json& target : AsList(Expand(map["include"], scope))) {
            Merge(result, Include(target, Given(map, scope), scope, isObject));
        }
        // Checked again because an include can bring in a class, which turns `model` and `edit`
        // back into plain data.
        isObject = isObject && !result.Has("class");
        if (isObject && map.Has("model")) Merge(result, ModelTree(job, Expand(map["model"], scope)));

        Json own = Json::Object();
        own.source = map.source;
        for (const auto& [key, value] : map.Members()) {
            if (kInstructions.contains(key) || (isObject && (key == "model" || key == "edit"))) continue;
            Json keyText(key);
            keyText.source = value.source;
            own.Set(Substitute(keyText, scope.parameters).ToText(),
                    Expand(value, scope, key == "children" || key == "object"));
        }
        // Merging an empty map over an include that gave a list or a text would replace it, so
        // that is skipped.
        if (result.IsNull() || !own.Members().empty()) Merge(result, own);
        if (!isObject) return result;
        // Edits come last so that their patterns can reach children from the includes, the model
        // and the map itself.
        for (const auto& [pattern, changes] : map["edit"].Members()) {
            EditDescendants(result, Substitute(pattern, scope.parameters).ToText(), Expand(changes, scope, true));
        }
        return result;
    }

    // Counts one level for as long as it lives, so it must be a named local that stays in scope
    // while the nested file or part is worked on.
    struct Deeper {
        Deeper(Expander& expander, const Json& where) : depth(expander.depth) {
            if (++depth > kDeepestInclude) FailAt(where, "includes itself");
        }
        ~Deeper() { --depth; }
        int& depth;
    };

    Job& job;
    std::map<std::string, Json> contents;
    int depth = 0;
};

}  // namespace

// With Content::Plain, `model` and `edit` stay in the output as ordinary keys.
std::vector<Document> ExpandSource(Job& job, Content content) {
    return Expander(job).Documents(content == Content::ObjectsUnlessClassed);
}

}  // namespace palisk::cook
