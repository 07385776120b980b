#pragma once

#include "engine/core/Json.h"

namespace palisk::cook {

/// Lays `changes` over `base`. Maps merge key by key, `children` by name and `components` by class; any other list or
/// value is replaced. A child or component with `remove: true` is taken out.
void Merge(Json& base, const Json& changes);

/// Merges `changes` into every object below `root` whose name, or the end of whose path, matches `pattern`; "*" stands
/// for any letters. Fails when there is none.
void EditDescendants(Json& root, const std::string& pattern, const Json& changes);

}  // namespace palisk::cook
