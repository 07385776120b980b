/*
 * Rebuilds the button's caption on being enabled and on every late frame, so code that changes a
 * setting has nobody to notify.
 */
#include "panels/front/SettingCaption.h"

#include "engine/ui/Label.h"
#include "framework/localization/ZLocalization.h"
#include "framework/settings/Settings.h"

namespace palisk {

REGISTER_CLASS(SettingCaption, Component, setting);

void SettingCaption::OnLateFrame() {
    const std::string state = setting == Setting::Quality ? ToString(Settings::graphics.Quality)
                              : Settings::audio.Mute      ? "Off"
                                                          : "On";
    // Muted sound, for instance, looks up "SoundOffText".
    GetComponent<Label>()->text = ZLocalization::Get(ToString(setting) + state + "Text");
}

}  // namespace palisk
