/*
 * Shows the state of sound, music and full screen as sprites on a strip of buttons. Each showing
 * looks the icons up again, takes the shared atlas and only then refreshes, because SetIcon needs
 * both. Code that changes one of these settings while the strip is visible has to call the
 * matching setter, or UpdateOptionsButtons, for the icon to follow.
 */
#include "framework/interface/OptionsButtons.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "framework/debug/Debug.h"
#include "framework/settings/Settings.h"
#include "framework/widgets/Atlas.h"

namespace palisk {

REGISTER_CLASS(OptionsButtons, Component, pauseButton, settingsButton, achievementsButton, helpButton,
               audioToggleButton, musicToggleButton, fullscreenToggleButton, effectsQualityToggleButton,
               postEffectsToggleButton, leaderboardsButton, copyRoomLinkButton, linkCopied, createPrivateRoomButton,
               roomCreated);

namespace {
// A button left unset gives a null icon, which SetIcon passes over. A button that is set must have
// a child named "Icon".
Ref<Image> IconOf(Ref<SceneObject> button) { return button ? button->Require("Icon")->GetComponent<Image>() : nullptr; }
}  // namespace

void OptionsButtons::OnEnable() {
    audioToggleIcon = IconOf(audioToggleButton);
    musicToggleIcon = IconOf(musicToggleButton);
    fullscreenToggleIcon = IconOf(fullscreenToggleButton);
    effectsQualityToggleIcon = IconOf(effectsQualityToggleButton);
    postEffectsToggleIcon = IconOf(postEffectsToggleButton);
    leaderboardsIcon = IconOf(leaderboardsButton);
    optionsIconsAtlas = AtlasManager::optionsIconsAtlas;
    profileIcon = IconOf(Object()->Find("ProfileButton"));
    UpdateOptionsButtons();
}

void OptionsButtons::UpdateOptionsButtons() {
    Debug::Log("[{} ({})] UpdateOptionsButtons called.", Object()->name, ClassNameOf(*this));
    AudioToggleSet();
    MusicToggleSet();
    FullscreenToggleSet();
    EffectsQualityToggleSet();
    PostEffectsToggleSet();
}

// The two flags run opposite ways: Mute being true picks "SoundOff", while Music being true picks
// "MusicOn".
void OptionsButtons::AudioToggleSet() { SetIcon(audioToggleIcon, Settings::audio.Mute ? "SoundOff" : "SoundOn"); }
void OptionsButtons::MusicToggleSet() { SetIcon(musicToggleIcon, Settings::audio.Music ? "MusicOn" : "MusicOff"); }

void OptionsButtons::FullscreenToggleSet() {
    // Names the other mode, "Windowed" while in full screen, whereas the sound and music sprites
    // name the present state.
    SetIcon(fullscreenToggleIcon, Screen::IsFullScreen() ? "Windowed" : "Fullscreen");
}

void OptionsButtons::SetIcon(Ref<Image> icon, const std::string& spriteName) const {
    if (icon && optionsIconsAtlas) icon->sprite = optionsIconsAtlas->Get(spriteName);
}

}  // namespace palisk
