/*
 * Finds the local profile's counters by name through reflection and reads or changes them in
 * place. Each public call ends in a check of Allowed, since the profile may be absent or have its
 * statistics switched off. The single-name forms wrap the name in a vector, and both kinds of
 * change go through Change, which is given the function that combines the old number with the new
 * one.
 */
#include "framework/save/Statistics.h"

#include "controller/profile/User.h"
#include "framework/debug/Debug.h"
#include "framework/extensions/StringExtensions.h"

namespace palisk::Statistics {
namespace {

bool Allowed() {
    if (User::statistics && User::statistics->updateStatistics) return true;
    Debug::Log(
        "[Statistics] UpdateStatistic(). Statistics will not be updated. Check User.statistics on _Game if this is not "
        "intentional.");
    return false;
}

// Dereferences the profile, so callers ask Allowed first.
Value Counter(std::string_view name) {
    return FindField(ValueOf(*User::statistics), StringExtensions::FirstCharToLower(name));
}

/// Stores `combine(counter, amount)` in each named counter.
void Change(const std::vector<std::string>& names, Amount amount, auto combine) {
    if (!Allowed()) return;
    for (const std::string& name : names) {
        const Value counter = Counter(name);
        // As gives null for a counter of another type, so at most one of these two lines stores,
        // and neither does for an unknown name. std::get throws std::bad_variant_access when the
        // amount is not of the counter's type, such as an int for a float counter.
        if (int* whole = counter.As<int>()) *whole = combine(*whole, std::get<int>(amount));
        if (float* real = counter.As<float>()) *real = combine(*real, std::get<float>(amount));
    }
}

}  // namespace

void UpdateStatistic(std::string_view name, Amount amount) { UpdateStatistic(std::vector{std::string(name)}, amount); }

void UpdateStatistic(const std::vector<std::string>& names, Amount amount) { Change(names, amount, std::plus()); }

void SetStatistic(std::string_view name, Amount amount, SetModeLimit limit) {
    SetStatistic(std::vector{std::string(name)}, amount, limit);
}

void SetStatistic(const std::vector<std::string>& names, Amount amount, SetModeLimit limit) {
    // With 7 stored and 5 offered, Larger keeps 7 and Smaller stores 5.
    Change(names, amount, [limit](auto stored, auto offered) {
        return limit == SetModeLimit::Larger ? std::max(stored, offered) : std::min(stored, offered);
    });
}

std::optional<Amount> GetStatistic(std::string_view name) {
    if (!Allowed()) return std::nullopt;
    const Value counter = Counter(name);
    if (const int* whole = counter.As<int>()) return *whole;
    if (const float* real = counter.As<float>()) return *real;
    return std::nullopt;
}

}  // namespace palisk::Statistics
