#pragma once

#include <string>
#include <typeinfo>

namespace palisk {

/// A C++ type's name as it is written in the game's code.
std::string TypeName(const std::type_info& id);

}  // namespace palisk
