/*
 * Keeps the preferences as one JSON object and goes to the file on each call, with no copy in
 * memory. Both calls need a title folder, since PersistentData throws without one.
 */
#include "engine/assets/Preferences.h"

#include "engine/assets/Files.h"
#include "engine/core/Json.h"

namespace palisk::Preferences {
namespace {

Files::Path File() { return Files::PersistentData() / "Preferences.json"; }

// A file that does not parse to an object counts as holding no preferences, so the next Set
// replaces it.
Json ReadAll() {
    const std::optional<Json> stored = Json::Parse(Files::Read(File()).value_or(""));
    return stored && stored->IsObject() ? *stored : Json::Object();
}

}  // namespace

std::optional<std::string> Get(std::string_view name) {
    const Json all = ReadAll();
    return all.Has(name) ? std::optional(all[name].AsText()) : std::nullopt;
}

bool Set(std::string_view name, std::string_view text) {
    Json all = ReadAll();
    all.Set(name, text);
    return Files::WriteSafely(File(), all.Dump(2));
}

}  // namespace palisk::Preferences
