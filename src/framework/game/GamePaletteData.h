#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

struct GamePaletteData {
    static constexpr Color kNoColor{1, 0, 1};

    Color red, green, blue, yellow, orange, pink, purple, brown, white, grey, black, gold, silver, bronze;
    Color redLight, greenLight, blueLight, yellowLight, orangeLight, pinkLight, purpleLight, brownLight, whiteLight,
        greyLight, blackLight, goldLight, silverLight, bronzeLight;
    Color headShots, killStreaks, kills, subTotal, defaultGrey;

    /// By field name, with either case of first letter; kNoColor for an unknown one.
    Color GetColor(std::string_view name) const;
    /// "Red", "Green", ...
    std::vector<std::string> GetAllColors() const;
    /// True from "BlueLight" onwards.
    bool IsSpecial(std::string_view name) const;
};
REFLECT(GamePaletteData, red, green, blue, yellow, orange, pink, purple, brown, white, grey, black, gold, silver,
        bronze, redLight, greenLight, blueLight, yellowLight, orangeLight, pinkLight, purpleLight, brownLight,
        whiteLight, greyLight, blackLight, goldLight, silverLight, bronzeLight, headShots, killStreaks, kills, subTotal,
        defaultGrey);

}  // namespace palisk
