#pragma once

#include "cook/Recipe.h"
#include "engine/core/Json.h"

namespace palisk::cook {

/// Every value remembers its file and line. Quoted scalars stay text; a repeated key is an error.
Json ParseYaml(const SourceFile& source);

[[noreturn]] void FailAt(const Json& where, const std::string& reason);

}  // namespace palisk::cook
