/*
 * Decides what the menu scene opens with: the title menu, or, when the load mode is Continue, the
 * mission carousel moved one card on.
 */
#include "sniper/mission/PaliskChallengeMenuData.h"

#include "camera_audio/audio/Audio.h"
#include "camera_audio/cameras/Cameras.h"
#include "framework/flow/GameMode.h"
#include "framework/interface/Interface.h"
#include "framework/settings/Settings.h"
#include "sniper/panels/MissionsPanelScript.h"

namespace palisk {

REGISTER_CLASS(PaliskChallengeMenuData, PaliskChallengeData);

void PaliskChallengeMenuData::Initialize() {
    PaliskChallengeData::Initialize();
    if (Settings::audio.SoundEffects) Audio::MuteSFX3D(false);
}

void PaliskChallengeMenuData::Start() {
    if (GameMode::gameModeData->loadGameMode != LoadGameModes::Continue) return Interface::Menu();
    Interface::Missions();
    // The step is made on the panel opened just above. Passing true keeps the selection on the
    // last card instead of wrapping round to the first.
    Interface::GetPanelScript<MissionsPanelScript>()->NextIndex(true);
}

void PaliskChallengeMenuData::SetCamera(std::string_view aCameraName) {
    Cameras::UpdateSettings(cameraScript, "MenuMimic", SceneObject::FindInScene(aCameraName));
}

}  // namespace palisk
