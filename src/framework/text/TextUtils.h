// Numbers, times and dates as the panels and the phones show them: in English, whatever the machine's locale.
// Times drop their hours.
#pragma once

#include <string>

namespace palisk {

class TextUtils {
public:
    /// "One" to "Nine"; empty for anything else.
    static std::string IntToWritten(int anInt);
    /// $100,000 and -$5
    static std::string FormatMoney(int anAmount);
    /// Pads with zeros, whatever `aChar` is.
    static std::string PadLeft(int anInt, int anAmount = 2, char aChar = '0');
    /// 65.5 s gives 01'05"500
    static std::string FormatTimeFromSeconds(float aSeconds);
    static std::string FormatTimeFromMilliseconds(int aMilliSeconds);
    /// 65.5 s gives 105500
    static std::string FormatRaceTime(float aSeconds);
    /// DECEMBER 20TH 2026
    static std::string GetDate();
    /// 1st, 12th, 23rd; no ending below 1.
    static std::string AddOrdinal(int num);
    /// 5/03/2026
    static std::string GetShortDate();
};

/// The same money, date and ordinal texts, with colons in its times.
class InterfaceHelper : private TextUtils {
public:
    using TextUtils::AddOrdinal, TextUtils::FormatMoney, TextUtils::FormatRaceTime;
    using TextUtils::GetDate, TextUtils::GetShortDate;

    /// 65.5 s, or -65.5 s, gives 01:05:50
    static std::string FormatTimeFromSeconds(float aSeconds);
    /// 65500 gives 01:05:500
    static std::string FormatTimeFromMilliseconds(int aMilliSeconds);
};

}  // namespace palisk
