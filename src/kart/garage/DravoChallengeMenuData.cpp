/*
 * Keeps the preview karts in step with the players and with the menu on screen. SetSubMenu records
 * the submenu, and from it follow the camera, the panel and the place of the karts: on stands for
 * CustomizeCars and Cars, out on the track otherwise. Karts built later go through the same
 * SetVehiclesFor and so land where the others are. In Main the track's outro and the garage's own
 * camera take turns, depending on whether there are karts.
 */
#include "kart/garage/DravoChallengeMenuData.h"

#include "camera_audio/cameras/Cameras.h"
#include "controller/players/zAirConsole.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "kart/round/Lineup.h"
#include "kart/weapons/VehicleWeapons.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"
#include "vehicles/track/TrackOutro.h"
#include "vehicles/track/Tracks.h"

namespace palisk {

REGISTER_CLASS(DravoChallengeMenuData, DravoChallengeData, startMenu);

namespace {

constexpr float kStandDrop = 0.35f;  // metres that a kart falls onto its stand

/// The stand group for as many phones as there are; without the service, for `otherwise` players.
std::string StandGroup(int otherwise) {
    // Counts connected phones, playing or not. The lower bound makes sure that a group is named
    // even with no phone: 0 gives "Teams1", 2 give "Teams2".
    const int players = Game::helpers.airConsoleEnabled ? int(zAirConsole::instance->connectedUsers.size()) : otherwise;
    return fmt::format("Teams{}", std::clamp(players, 1, zAirConsoleUser::kPlayerLimit));
}

// Asked about a kart's owner, who may have dropped out of connectedUsers while the kart still
// refers to them.
bool IsSeated(const UserPtr& user) {
    return user->IsPlaying() && std::ranges::count(zAirConsole::instance->connectedUsers, user) > 0;
}

/// Null without a kart, and when weapons are switched off.
std::shared_ptr<VehicleWeapons> WeaponsOf(const UserPtr& user) {
    const Vehicles::Handle kart = Vehicles::GetVehicleScript(user);
    return kart && !Game::helpers.noWeapons ? kart->weapons : nullptr;
}

}  // namespace

DravoChallengeMenuData& DravoChallengeMenuData::Current() {
    return dynamic_cast<DravoChallengeMenuData&>(DravoChallengeData::Current());
}

void DravoChallengeMenuData::Initialize() {
    DravoChallengeData::Initialize();
    zAirConsole::instance->OnPlayerAdded.Add(this, &DravoChallengeMenuData::OnPlayersChanged);
    zAirConsole::instance->OnPlayerRemoved.Add(this, &DravoChallengeMenuData::OnPlayersChanged);
    // The track has to be there before the karts, which are placed on its grid.
    BuildTrack();
    BuildUsers();
    allStarted = true;
    UnmuteWorld();
}

void DravoChallengeMenuData::Destroy() {
    DravoChallengeData::Destroy();
    // The phone service may be gone before the garage, and then there is nothing to unsubscribe
    // from.
    if (!zAirConsole::instance) return;
    zAirConsole::instance->OnPlayerAdded.RemoveAll(this);
    zAirConsole::instance->OnPlayerRemoved.RemoveAll(this);
}

void DravoChallengeMenuData::BuildUsers() {
    for (const UserPtr& user :
         Game::helpers.airConsoleEnabled ? zAirConsole::instance->connectedUsers : Lineup::Players()) {
        // Players who have a kart are passed over, so this can be called after every change to
        // fill just the gaps.
        if (user->IsPlaying() && !Vehicles::GetVehicleScript(user)) BuildVehicle(user);
    }
}

void DravoChallengeMenuData::BuildVehicle(const UserPtr& anAirConsoleUser) {
    // playerID counts from 0, grid slots and stands from 1: player 0 gets slot 1 and a kart whose
    // name begins with "Player1".
    const int slot = anAirConsoleUser->playerID + 1;
    const auto record = Vehicles::GetData<VehicleData>(anAirConsoleUser->data->operatorName);
    const auto kart = Vehicles::Create(anAirConsoleUser, record, VehicleControllers::AI, Lineup::GridSlot(slot));
    kart->Object()->name = fmt::format("Player{}{}", slot, kart->Object()->name);
    kart->race->position = slot;
    // Places the kart by the present submenu, so one built during the set-up goes straight to its
    // stand and loses the AI controller it was created with.
    SetVehiclesFor({kart});

    // A new phone's stored choice of car arrives a frame after the phone.
    anAirConsoleUser->OnDataLoaded.Add(kart.Get(),
                                       [this, kart](bool, bool) { ChangeVehicle(UserPtr(kart->airConsoleUser)); });
}

// A kart is replaced, not altered. The old one goes first, so that the player does not have two at
// a time.
void DravoChallengeMenuData::ChangeVehicle(const UserPtr& anAirConsoleUser) {
    const Vehicles::Handle kart = Vehicles::GetVehicleScript(anAirConsoleUser);
    if (!kart) return;
    kart->DestroyVehicle();
    BuildVehicle(anAirConsoleUser);
}

// A change renumbers the players, and may hand a waiting phone the free place.
void DravoChallengeMenuData::OnPlayersChanged(UserPtr) {
    for (const Vehicles::Handle& kart : Vehicles::List(Vehicles::AllVehicles())) {
        if (IsSeated(kart->airConsoleUser)) {
            // Numbers may have moved up: when player 2 becomes player 1, the kart's slot changes
            // from 3 to 2. This only stores the new slot; a kart on the track drives on.
            kart->vehicleSpawnData = Lineup::GridSlot(kart->airConsoleUser->playerID + 1);
        } else {
            kart->DestroyVehicle();
        }
    }
    // After the loop, when the karts of those who left are gone and playerIDs match the slots.
    BuildUsers();
    // The number of phones picks the stand group, so a third phone moves everyone from "Teams2" to
    // "Teams3", camera included.
    if (ShowsStands()) {
        AimAtStands();
        SetVehiclesFor(Vehicles::AllVehicles());
    }
    CheckForTrackOutro();
}

void DravoChallengeMenuData::SetSubMenu(SubMenus aSubMenu) {
    // Set before all else: ShowsStands(), SetVehiclesFor() and CheckForTrackOutro() go by it.
    currentSubMenu = aSubMenu;
    // Must precede SetCamera(), which does nothing while an outro exists.
    if (aSubMenu != SubMenus::Main) Tracks::DestroyTrackOutro();
    if (ShowsStands()) {
        AimAtStands();
        Interface::Cars();
    } else if (aSubMenu == SubMenus::ChallengeSelect) {
        SetCamera("ChallengeSelect_Camera");
        Interface::Missions();
    } else {
        // If this starts the outro, the SetCamera() after it has no effect; without karts the menu
        // camera takes the screen.
        CheckForTrackOutro();
        SetCamera("Misc3_Camera");
        Interface::Loader(false);
        Interface::Menu();
    }
    SetVehiclesFor(Vehicles::AllVehicles());
}

void DravoChallengeMenuData::SetVehiclesFor(const Karts& karts) const {
    using Places = VehicleScript::RelocateTypes;
    const bool parked = ShowsStands();
    const Ref<SceneObject> stands = parked ? SceneObject::FindInScene(StandGroup(1)) : nullptr;
    // Without a stand group in the scene the karts keep their place and controller.
    if (parked && !stands) return;

    for (const Vehicles::Handle& kart : karts) {
        kart->AddController(parked ? VehicleControllers::Empty : VehicleControllers::AI);
        if (parked) {
            // Player 2 stands on "TeamSelect3_Dummy".
            const int stand = Game::helpers.airConsoleEnabled ? kart->airConsoleUser->playerID + 1 : 1;
            kart->Relocate(Places::Object, stands->Require(fmt::format("TeamSelect{}_Dummy", stand)));
            // Lifts the kart from where Relocate has just put it, so the order matters.
            kart->Object()->SetPosition(kart->Object()->Position() + kUp * kStandDrop);
        } else {
            kart->Relocate(Places::StartPosition);
        }
    }
    // All three are set both ways, so the same call that parks the karts also releases them.
    Vehicles::Freeze(parked, karts);
    Vehicles::AllowInput(!parked, karts);
    Vehicles::EnableRace(!parked, karts);
}

void DravoChallengeMenuData::AimAtStands() { SetCamera(StandGroup(Game::helpers.amountOfOverridenUsers) + "_Camera"); }

void DravoChallengeMenuData::SetCamera(const std::string& aCameraName) {
    if (Tracks::trackOutro) return;
    // Created on first use, and again after DestroyCamera() has made way for an outro.
    if (!cameraScript) cameraScript = Cameras::Create("MenuCamera");
    Cameras::UpdateSettings(cameraScript, "MenuMimic", SceneObject::FindInScene(aCameraName));
}

void DravoChallengeMenuData::DestroyCamera() {
    // The member is emptied before the camera is destroyed, so a second call finds nothing to do.
    if (const Ref<CameraScript> camera = std::exchange(cameraScript, nullptr)) camera->Destroy();
}

void DravoChallengeMenuData::CheckForTrackOutro() {
    if (currentSubMenu != SubMenus::Main) return;
    const bool hasKarts = !Vehicles::AllVehicles().empty();
    if (hasKarts && !Tracks::trackOutro) {
        DestroyCamera();
        Tracks::SetupTrackOutro();
    } else if (!hasKarts && Tracks::trackOutro) {
        Tracks::DestroyTrackOutro();
        // Runs SetSubMenu again to bring back camera and panel. It comes back to this method, but
        // with neither karts nor outro both branches are skipped, so the recursion ends there.
        SetSubMenu(currentSubMenu);
    }
}

void DravoChallengeMenuData::UpdatePrimaryWeapons(const UserPtr& anAirConsoleUser, const std::string& aPrimaryWeapon) {
    if (const auto weapons = WeaponsOf(anAirConsoleUser)) weapons->Build(aPrimaryWeapon, true, {"Left", "Right"});
}

void DravoChallengeMenuData::UpdateSecondaryWeapons(const UserPtr& anAirConsoleUser,
                                                    const std::string& aSecondaryWeapon) {
    const auto weapons = WeaponsOf(anAirConsoleUser);
    if (!weapons) return;
    // The mounting place depends on the weapon, so the old one may sit elsewhere than the new one
    // and has to be removed by itself.
    weapons->DestroySecondaryWeapons();
    weapons->Build(aSecondaryWeapon, true, {VehicleWeapons::SecondaryLocation(aSecondaryWeapon)});
}

}  // namespace palisk
