/*
 * Turns numbers, times and dates into display text. Times are brought to whole milliseconds, split
 * by TimeParts and joined by a small formatter, so the formats share their rounding. Dates come
 * from the local clock through Today.
 */
#include "framework/text/TextUtils.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>

#include "engine/core/Text.h"
#include "framework/utils/NumberTexts.h"

namespace palisk {

namespace {

/// The parts of a negative time are all negative.
struct TimeParts {
    // Hours are dropped: 3,661,000 ms is 61 minutes and 1 second, and gives 1 minute and 1 second.
    explicit TimeParts(long long total)
        : minutes(total / 60000 % 60), seconds(total / 1000 % 60), milliseconds(total % 1000) {}
    // Rounds before the split, so that 59.9996 seconds becomes 1 minute and not 60 seconds.
    static TimeParts OfSeconds(float seconds) { return TimeParts(std::llround(double(seconds) * 1000)); }

    long long minutes, seconds, milliseconds;
};

/// At least two digits, after the sign.
std::string Two(long long number) { return fmt::format("{}{:02}", number < 0 ? "-" : "", std::abs(number)); }

std::string WithTicks(TimeParts time) {
    return fmt::format("{}'{}\"{}", Two(time.minutes), Two(time.seconds), Two(time.milliseconds));
}

std::string WithColons(TimeParts time, long long fraction) {
    return fmt::format("{}:{}:{}", Two(time.minutes), Two(time.seconds), Two(fraction));
}

std::tm Today() {
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    return today;
}

}  // namespace

std::string TextUtils::IntToWritten(int anInt) {
    constexpr const char* ones[] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
    // Zero gives an empty text, and so does a number below 0 or above 9.
    return anInt >= 0 && anInt < std::ssize(ones) ? ones[anInt] : "";
}

std::string TextUtils::FormatMoney(int anAmount) {
    // The dollar sign goes behind a minus: -150 becomes -$150.
    return Utils::AddSeparatorInInt(anAmount, ",").insert(anAmount < 0 ? 1 : 0, "$");
}

std::string TextUtils::PadLeft(int anInt, int anAmount, char) {
    // fmt throws on a negative width, so that counts as 0. The number 7 with a width of 3 gives
    // 007.
    return fmt::format("{:0>{}}", std::to_string(anInt), std::max(anAmount, 0));
}

std::string TextUtils::FormatTimeFromSeconds(float aSeconds) { return WithTicks(TimeParts::OfSeconds(aSeconds)); }
std::string TextUtils::FormatTimeFromMilliseconds(int aMilliSeconds) { return WithTicks(TimeParts(aMilliSeconds)); }

std::string TextUtils::FormatRaceTime(float aSeconds) {
    const TimeParts time = TimeParts::OfSeconds(aSeconds);
    // No separators, and the minutes are not padded: 61.25 seconds gives 101250.
    return fmt::format("{}{}{}", time.minutes, Two(time.seconds), Two(time.milliseconds));
}

std::string TextUtils::GetDate() {
    constexpr const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
    const std::tm today = Today();
    // tm_mon counts from 0 and so indexes the table directly; tm_year counts from 1900.
    return ToUpper(fmt::format("{} {} {}", months[today.tm_mon], AddOrdinal(today.tm_mday), today.tm_year + 1900));
}

std::string TextUtils::AddOrdinal(int num) {
    constexpr const char* endings[] = {"th", "st", "nd", "rd"};
    if (num <= 0) return std::to_string(num);
    // The numbers 10 to 19 of each hundred take "th": 112 % 100 / 10 is 1, which gives 112th,
    // while 22 gives 22nd.
    const bool teen = num % 100 / 10 == 1;
    return std::to_string(num) + endings[teen || num % 10 > 3 ? 0 : num % 10];
}

std::string TextUtils::GetShortDate() {
    const std::tm today = Today();
    // The day comes first and is not padded, while the month has two digits and needs the 1
    // because it counts from 0.
    return fmt::format("{}/{:02}/{}", today.tm_mday, today.tm_mon + 1, today.tm_year + 1900);
}

std::string InterfaceHelper::FormatTimeFromSeconds(float aSeconds) {
    // The sign is dropped, and the last part is cut to hundredths: 61.25 seconds gives 01:01:25.
    const TimeParts time = TimeParts::OfSeconds(std::abs(aSeconds));
    return WithColons(time, time.milliseconds / 10);
}

std::string InterfaceHelper::FormatTimeFromMilliseconds(int aMilliSeconds) {
    const TimeParts time(aMilliSeconds);
    // Unlike the form for seconds, this shows whole milliseconds: 61250 gives 01:01:250.
    return WithColons(time, time.milliseconds);
}

}  // namespace palisk
