/*
 * Applies the game-specific settings; each setter stores its field before acting on it.
 */
#include "framework/settings/SettingsData.h"

#include "framework/debug/Cheats.h"
#include "framework/localization/ZLocalization.h"
#include "framework/utils/Properties.h"

namespace palisk {

REGISTER_PROPERTIES(GameSpecificsData, DebugMode, Cheats, Language);

void GameSpecificsData::SetDebugMode(bool on) {
    DebugMode = on;
    // Switching off only stores the value; nothing is stopped here.
    if (on) Debugs::Initialize();
}

void GameSpecificsData::SetCheats(bool on) {
    Cheats = on;
    if (on) Cheats::Initialize();
}

void GameSpecificsData::SetLanguage(std::string language) {
    Language = std::move(language);
    // The parameter has been moved from, so the field is passed.
    ZLocalization::SetLanguage(Language);
}

}  // namespace palisk
