#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

/// Saves the screen as it is, under the date and time.
class ScreenShots : public Manager<ScreenShots> {
public:
    enum class Modes { Single, iOS, Android };

    /// Only `Single` acts. Holding 2, 3 or 4 multiplies the size.
    static void Take(Modes mode = Modes::Single);
    /// Three tablet and phone sizes, into the iOS folder.
    static void TakeMultiple();

    /// The folder is made.
    static std::string GetPath(Modes mode);
    static std::string GetFileName(std::string_view tag = "");
    /// On the desktop only.
    static void Save(const std::string& folder, const std::string& fileName, int upscale);
};

}  // namespace palisk
