#pragma once

#include <map>

#include "engine/core/Json.h"

namespace palisk::cook {

using Parameters = std::map<std::string, Json>;

/// Fills in "$name" and "$(expression)"; "$$" is a dollar sign. A text that is nothing but one of these becomes that
/// value, whatever its kind.
Json Substitute(const Json& text, const Parameters& parameters);

}  // namespace palisk::cook
