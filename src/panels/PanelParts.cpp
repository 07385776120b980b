/*
 * Holds the option buttons, the bar check and the waiting notice that panels share, as free
 * functions that keep no state of their own.
 */
#include "panels/PanelParts.h"

#include "camera_audio/audio/Audio.h"
#include "controller/players/zAirConsoleUser.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "framework/branding/Branding.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/localization/ZLocalization.h"
#include "framework/settings/Settings.h"

namespace palisk {

void PressOptionButton(const std::string& buttonName) {
    if (buttonName == "AudioToggleButton") {
        Settings::audio.SetMute(!Settings::audio.Mute);
        Settings::Save();
    } else if (buttonName == "QualityToggleButton") {
        const auto qualities = EnumValues<GraphicsData::Qualities>();
        // Steps to the next quality and wraps: with three of them, index 2 leads to (2 + 1) % 3 =
        // 0. This needs enum values that count up from 0 in the listed order.
        Settings::graphics.SetQuality(qualities[(std::size_t(Settings::graphics.Quality) + 1) % qualities.size()]);
        Settings::Save();
    } else if (buttonName == "FullscreenButton") {
        Screen::SetFullScreen(!Screen::IsFullScreen());
    } else if (buttonName == "BrandingButton") {
        Interface::OpenURL(Branding::Current().defaultURL);
    } else {
        // Leaves before the sound, so a panel may pass on a name it does not know without any
        // effect.
        return;
    }
    Audio::PlaySFX("Interface/Select");
}

bool NeedsRoomForBar() { return (Game::platform.isMobile && !Application::isEditor) || Game::helpers.overrideUIBar; }

bool ShowWaitingForMaster(Ref<SceneObject> panel, const zAirConsoleUser* master) {
    const Ref<SceneObject> notice = panel->Find("WaitingForPlayers");
    // Checked before anything is written, so on false the old text stays.
    if (!notice || !master || master->nickName.empty()) return false;
    notice->Require("Text")->GetComponent<Label>()->text =
        ZLocalization::Get("WaitingForText") + "\n" + master->nickName;
    Interface::PlayZTweens(notice);
    return true;
}

}  // namespace palisk
