/*
 * Holds the steps that the set-up screen and the shop lists share. It keeps no state of its own:
 * previews go to the current garage, and a race start reads the chosen game mode.
 */
#include "kart/garage/GaragePanels.h"

#include "camera_audio/audio/Audio.h"
#include "engine/ui/UiRect.h"
#include "framework/flow/GameMode.h"
#include "framework/tweens/ZTweener.h"
#include "kart/garage/DravoChallengeMenuData.h"

namespace palisk {

void GaragePanels::PlayMusic() {
    // Going from one garage panel to the next must not start the tune over.
    if (Audio::IsMusicPlaying("Fifth")) return;
    Audio::StopAllMusic();  // the title menu's
    Audio::PlayMusic("Fifth");
}

void GaragePanels::Preview(const UserPtr& user, SetUpPanelScript::Slot slot) {
    using Slot = SetUpPanelScript::Slot;
    DravoChallengeMenuData& garage = DravoChallengeMenuData::Current();
    const std::string& item = SetUpPanelScript::ItemIn(*user, slot);
    // "None" is no weapon to build, so the kart is made anew from the player's choices, as for a
    // change of car.
    if (slot == Slot::Operator || item == "None") return garage.ChangeVehicle(user);
    slot == Slot::Primary ? garage.UpdatePrimaryWeapons(user, item) : garage.UpdateSecondaryWeapons(user, item);
}

void GaragePanels::StartRace(const UserPtr& master) {
    const GameModeData& mode = *GameMode::gameModeData;
    if (master) master->data->RemoveChallengeNewTag(mode.challengeData->name);
    GameMode::Game(mode.scene);
}

std::string GaragePanels::StartingIn(int seconds) { return fmt::format("Starting in {}", seconds); }

void GaragePanels::ResetIcon(Ref<SceneObject> plate, float height) {
    // Tweens are switched off first, since one still running could overwrite the height set below.
    for (const Ref<ZTweener>& tween : plate->GetComponentsInChildren<ZTweener>(Search::All)) tween->SetEnabled(false);
    UiRect::Of(plate->Require("Animation_Dummy"))->SetHeight(height);
}

}  // namespace palisk
