/*
 * Lays one JSON value over another. Maps are merged key by key, `children` and `components` item
 * by item through MergeList, and other values are replaced whole. EditDescendants uses the same
 * merge on the objects below a root whose paths match a pattern.
 */
#include "cook/data/Merge.h"

#include <fnmatch.h>

#include <algorithm>

#include "cook/data/Yaml.h"

namespace palisk::cook {
namespace {

struct ListRule {
    std::string (*identity)(const Json& item);
    bool (*removes)(const Json& item);
};

bool Removes(const Json& item) { return item["remove"].AsBool(); }

constexpr ListRule kChildren{[](const Json& child) { return child["name"].ToText(); }, Removes};
// The plain entry "Collider" and the map {Collider: {...}} have the same identity, so either can
// meet the other.
constexpr ListRule kComponents{
    [](const Json& entry) { return entry.Members().empty() ? entry.ToText() : entry.Members()[0].key; },
    [](const Json& entry) { return !entry.Members().empty() && Removes(entry.Members()[0].value); }};

/// The second item of a name meets the base's second of that name, and so on.
void MergeList(std::vector<Json>& items, const std::vector<Json>& changes, const ListRule& rule) {
    // Runs parallel to the base items. A matched identity is cleared, not erased, so positions
    // stay valid and the next item of that name meets the next one in the base.
    std::vector<std::string> unmatched;
    std::ranges::transform(items, std::back_inserter(unmatched), rule.identity);
    for (const Json& change : changes) {
        const std::string identity = rule.identity(change);
        const auto match = identity.empty() ? unmatched.end() : std::ranges::find(unmatched, identity);
        if (match == unmatched.end()) {
            if (rule.removes(change)) FailAt(change, "there is no \"" + identity + "\" to remove");
            items.push_back(change);
            continue;
        }
        match->clear();
        // A plain entry such as "Collider" has nothing to merge and leaves the base item as it is.
        if (change.IsObject()) Merge(items[size_t(match - unmatched.begin())], change);
    }
    // Done last, because removing items earlier would shift the positions used above.
    std::erase_if(items, rule.removes);
}

int EditBelow(Json& object, const std::string& path, const std::string& pattern, const Json& changes) {
    if (!object["children"].IsArray()) return 0;
    int edited = 0;
    for (Json& child : object.Edit("children").EditItems()) {
        const std::string childPath = path + "/" + child["name"].ToText();
        // Goes down before merging, so children that `changes` adds here are not matched in the
        // same walk.
        edited += EditBelow(child, childPath, pattern, changes);
        // Tries each tail of the path: "/Hull/Turret" is tested as "Hull/Turret" and then
        // "Turret", so a bare name matches at any depth. FNM_PATHNAME keeps "*" within one level.
        for (size_t slash = 0; slash != std::string::npos; slash = childPath.find('/', slash + 1)) {
            if (fnmatch(pattern.c_str(), childPath.c_str() + slash + 1, FNM_PATHNAME) != 0) continue;
            Merge(child, changes);
            ++edited;
            // One matching tail is enough; going on could merge the changes twice.
            break;
        }
    }
    std::erase_if(object.Edit("children").EditItems(), Removes);
    return edited;
}

}  // namespace

void Merge(Json& base, const Json& changes) {
    if (!base.IsObject() || !changes.IsObject()) {
        base = changes;
        return;
    }
    for (const auto& [key, change] : changes.Members()) {
        Json& value = base.Edit(key);
        const ListRule* rule = key == "children" ? &kChildren : key == "components" ? &kComponents : nullptr;
        if (rule && value.IsArray() && change.IsArray()) {
            MergeList(value.EditItems(), change.Items(), *rule);
        } else {
            Merge(value, change);
        }
    }
}

void EditDescendants(Json& root, const std::string& pattern, const Json& changes) {
    if (EditBelow(root, "", pattern, changes) == 0) FailAt(changes, "there is no \"" + pattern + "\" to edit");
}

}  // namespace palisk::cook
