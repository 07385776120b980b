#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

/// The local profile's counters by name ("kills" or "Kills"). Unknown names are ignored, and nothing happens while
/// the profile's `updateStatistics` is off. An amount must have the counter's own type.
namespace palisk::Statistics {

enum class SetModeLimit { Smaller, Larger };
using Amount = std::variant<int, float>;

void UpdateStatistic(std::string_view name, Amount amount);
void UpdateStatistic(const std::vector<std::string>& names, Amount amount);
/// Stores the amount only when it is larger, or smaller, than what is there.
void SetStatistic(std::string_view name, Amount amount, SetModeLimit limit = SetModeLimit::Larger);
void SetStatistic(const std::vector<std::string>& names, Amount amount, SetModeLimit limit);
std::optional<Amount> GetStatistic(std::string_view name);

}  // namespace palisk::Statistics
