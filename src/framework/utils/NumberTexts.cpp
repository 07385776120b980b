/*
 * Formats times and integers, and sorts texts so that the digits in them count as numbers.
 * NaturalOrder uses ForEachDigitRun twice on its own copy of the texts, first to measure the
 * longest digit run and then to pad the others to it. The caller gets back indices, so its texts
 * keep their form.
 */
#include "framework/utils/NumberTexts.h"

#include <fmt/core.h>
#include <algorithm>
#include <numeric>

#include "engine/core/Maths.h"
#include "engine/core/Text.h"

namespace palisk::Utils {
namespace {

constexpr std::string_view kDigits = "0123456789";

/// Calls `visit(start, length)` for each run of digits, the last first, so that it may edit the text.
void ForEachDigitRun(const std::string& text, auto visit) {
    for (std::size_t last = text.find_last_of(kDigits); last != text.npos;) {
        const std::size_t start = text.find_last_not_of(kDigits, last) + 1;
        visit(start, last + 1 - start);
        last = start == 0 ? text.npos : text.find_last_of(kDigits, start - 1);
    }
}

bool Alphabetical(const std::string& a, const std::string& b) { return ToLower(a) < ToLower(b); }

}  // namespace

std::string ConvertTimeToStringMSS(float seconds) {
    const int whole = int(Clamp(seconds, 0.0f, 599.0f));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

// The integer division drops the part second first, so 75900 becomes 75 and then "1:15".
std::string ConvertTimeToStringMSS(int milliseconds) { return ConvertTimeToStringMSS(float(milliseconds / 1000)); }

std::string AddSeparatorInInt(int number, std::string_view separator) {
    std::string text = std::to_string(number);
    const int firstDigit = number < 0 ? 1 : 0;
    // Stops before the first digit, so that no separator follows a minus sign: with a comma,
    // -123456 becomes "-123,456".
    for (int at = int(text.size()) - 3; at > firstDigit; at -= 3) text.insert(at, separator);
    return text;
}

std::vector<std::size_t> NaturalOrder(std::vector<std::string> texts, const TextOrder& less) {
    std::size_t maxDigits = 0;
    for (const std::string& text : texts) {
        ForEachDigitRun(text, [&](std::size_t, std::size_t length) { maxDigits = std::max(maxDigits, length); });
    }
    // With every run equally long, comparing characters also compares numbers: "a2" becomes "a02"
    // and so sorts before "a10".
    for (std::string& text : texts) {
        ForEachDigitRun(text,
                        [&](std::size_t start, std::size_t length) { text.insert(start, maxDigits - length, '0'); });
    }
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so texts that compare equal keep their incoming order.
    std::ranges::stable_sort(
        order, less ? less : Alphabetical, [&](std::size_t i) -> const auto& { return texts[i]; });
    return order;
}

}  // namespace palisk::Utils
