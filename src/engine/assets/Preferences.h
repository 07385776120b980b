// Small named texts that outlast the run, kept in one file of the title's folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace palisk::Preferences {

std::optional<std::string> Get(std::string_view name);
/// Durable when it returns true.
bool Set(std::string_view name, std::string_view text);

}  // namespace palisk::Preferences
