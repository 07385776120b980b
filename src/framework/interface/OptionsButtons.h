#pragma once

#include "engine/core/Component.h"

namespace palisk {

class Atlas;
class Image;

/// A strip of option buttons, whose icons show the settings as they are when it appears. Without an atlas the icons
/// keep the sprites that the scene gave them.
class OptionsButtons : public Component {
public:
    Ref<SceneObject> pauseButton, settingsButton, achievementsButton, helpButton;
    Ref<SceneObject> audioToggleButton, musicToggleButton, fullscreenToggleButton;
    Ref<SceneObject> effectsQualityToggleButton, postEffectsToggleButton, leaderboardsButton;
    Ref<SceneObject> copyRoomLinkButton, linkCopied, createPrivateRoomButton, roomCreated;

    Ref<Image> audioToggleIcon, musicToggleIcon, fullscreenToggleIcon;
    Ref<Image> effectsQualityToggleIcon, postEffectsToggleIcon, leaderboardsIcon, profileIcon;
    std::shared_ptr<Atlas> optionsIconsAtlas;

    void UpdateOptionsButtons();
    void AudioToggleSet();
    void MusicToggleSet();
    void FullscreenToggleSet();
    void EffectsQualityToggleSet() {}
    void PostEffectsToggleSet() {}

private:
    void OnEnable() override;
    void SetIcon(Ref<Image> icon, const std::string& spriteName) const;
};

}  // namespace palisk
