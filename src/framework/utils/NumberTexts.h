// Numbers written out, and texts ordered by the numbers in them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace palisk::Utils {

/// "1:15", and "9:59" at most.
std::string ConvertTimeToStringMSS(float seconds);
std::string ConvertTimeToStringMSS(int milliseconds);
std::string AddSeparatorInInt(int number, std::string_view separator);

using TextOrder = std::function<bool(const std::string&, const std::string&)>;
/// The indices of the texts in an order that reads their digits as numbers; alphabetical unless `less` is given.
std::vector<std::size_t> NaturalOrder(std::vector<std::string> texts, const TextOrder& less = {});

template <class T, class Selector>
std::vector<T> OrderByNatural(const std::vector<T>& items, Selector textOf, const TextOrder& less = {}) {
    std::vector<std::string> texts;
    for (const T& item : items) texts.emplace_back(textOf(item));
    std::vector<T> ordered;
    for (std::size_t index : NaturalOrder(std::move(texts), less)) ordered.push_back(items[index]);
    return ordered;
}

}  // namespace palisk::Utils
