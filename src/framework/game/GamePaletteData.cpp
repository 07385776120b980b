/*
 * Looks colours up by field name through reflection, so the REFLECT list decides which names exist
 * and in what order.
 */
#include "framework/game/GamePaletteData.h"

#include "framework/extensions/StringExtensions.h"

namespace palisk {

Color GamePaletteData::GetColor(std::string_view name) const {
    const Value field = FindField(ValueOf(*this), StringExtensions::FirstCharToLower(name));
    return field ? *field.As<Color>() : kNoColor;
}

std::vector<std::string> GamePaletteData::GetAllColors() const {
    std::vector<std::string> names;
    for (const NamedValue& field : FieldsOf(ValueOf(*this))) {
        names.push_back(StringExtensions::FirstCharToUpper(field.name));
    }
    return names;
}

bool GamePaletteData::IsSpecial(std::string_view name) const {
    // Fourteen plain colours take 0 to 13, redLight 14 and greenLight 15, so 16 is blueLight;
    // reordering the list moves this limit.
    constexpr int kFirstSpecial = 16;
    const std::vector<std::string> names = GetAllColors();
    return std::find(names.begin() + kFirstSpecial, names.end(), StringExtensions::FirstCharToUpper(name)) !=
           names.end();
}

}  // namespace palisk
