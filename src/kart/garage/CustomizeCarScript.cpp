/*
 * Runs the screen on which every phone equips a car and weapons before the race. The base class
 * SetUpPanelScript leads the players through the choices; the overrides here supply item names,
 * prices and dialogs, and carry each change over to the name plates, the cards with bars and,
 * through GaragePanels, the preview karts. Plates and cards are found by playerID, so
 * ResetSelection renumbers the players before it touches either. It runs on opening and again on
 * Back, so each of its steps has to bear repeating.
 */
#include "kart/garage/CustomizeCarScript.h"

#include "camera_audio/audio/Audio.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "kart/garage/DravoChallengeMenuData.h"
#include "kart/garage/GaragePanels.h"
#include "kart/weapons/DravoWeapons.h"
#include "vehicles/Vehicles.h"
#include "vehicles/data/VehicleData.h"
#include "vehicles/data/VehicleSettings.h"

namespace palisk {

REGISTER_CLASS(CustomizeCarScript, SetUpPanelScript);

namespace {

// What a plate goes back to in ResetSelection and CancelReady, after its tweens may have changed
// it.
constexpr float kPlateHeight = 80;
constexpr float kCardSpacing = 440;  // canvas units; the garage's stands line up with the cards

// What the bars show as empty and as full.
constexpr float kSlowest = 62, kFastest = 82;
// The scale starts at 100, not at 0: a car with a base health of 200 gives (200 - 100) / (300 -
// 100), half a bar.
constexpr float kWeakest = 100, kToughest = 300;
constexpr float kBestTurn = 10;

/// An open buy dialog has made the car on offer the player's choice, and only its answer would undo that.
void TakeBackCarOnShow(const UserPtr& user) {
    using Player = zAirConsoleUser;
    // Both states must match. In other cases the car in the slot is a settled choice and has to
    // stay.
    if (user->customizeState != Player::CustomizeState::Custom) return;
    if (user->subCustomizeState != Player::SubCustomizeState::BuyOperator) return;
    user->SetCustomizeState(Player::CustomizeState::Operator);
    // Equip comes before Preview, which reads the slot again to rebuild the kart.
    SetUpPanelScript::Equip(*user, SetUpPanelScript::Slot::Operator, user->data->oldItem);
    GaragePanels::Preview(user, SetUpPanelScript::Slot::Operator);
}

}  // namespace

void CustomizeCarScript::InitializeSpecific() {
    GaragePanels::PlayMusic();
    for (const char* part : {"BackButton", "Header", "HeaderSub"}) Play(part);
    // Without the phone service a button on the screen has to start the race, and the lines about
    // phones would make no sense.
    Show("StartButton", !Game::helpers.airConsoleEnabled);
    for (const char* aboutPhones : {"HeaderSub", "Status"}) Show(aboutPhones, Game::helpers.airConsoleEnabled);
    ResetSelection();
}

// Puts every player back to the first step and lays out plates and cards for those who play now.
void CustomizeCarScript::ResetSelection() {
    // This must come first: the loop below sets customizeState to Operator, and with that the sign
    // of an open buy dialog would be lost. Players who left with a dialog open are covered too.
    for (const UserPtr& user : zAirConsole::instance->connectedUsers) TakeBackCarOnShow(user);
    for (const UserPtr& user : zAirConsole::instance->disconnectedUsers) TakeBackCarOnShow(user);
    ShowChildren(false, "CarSelectIcons");
    ShowChildren(false, "CarStatsIcons");
    // The override in this class, which also puts the waiting text back into "Status".
    EndCountDown();
    for (const Ref<SceneObject>& plate : Child("CarSelectIcons")->Children())
        GaragePanels::ResetIcon(plate, kPlateHeight);
    // Has to precede Players() and PlateOf(), as plates, cards and the garage's stands all go by
    // playerID.
    zAirConsole::instance->AssignPlayerNumbers();

    const std::vector<UserPtr> players = Players();
    for (const char* row : {"CarSelectIcons", "CarStatsIcons"}) {
        // Shifts the row left by half of what the further cards add, so that it stays centred: one
        // player gives 0, two give -220, four give -660. std::ssize is signed; with the unsigned
        // size() the subtraction would wrap round from two players on.
        UiRect::Of(Child(row))->position.x = (1 - std::ssize(players)) * kCardSpacing / 2;
    }
    for (const UserPtr& user : players) {
        user->SetCustomizeState(CustomizeState::Operator);
        PlateOf(*user)->SetActive(true);
        UpdateStats(*user);
        SetNameAndColor(*user);
        // Drops the handler of an earlier run, which would otherwise pile up with each reset. The
        // garage listens to the same event under the kart as its key and is not affected.
        user->OnDataLoaded.RemoveAll(this);
        // A player's stored data may arrive after the card was filled, so the bars are drawn again
        // then.
        user->OnDataLoaded.Add(this, [this, player = user.get()](bool, bool) { UpdateStats(*player); });
    }
}

void CustomizeCarScript::OnDeviceProfileChanged(int deviceID) {
    const UserPtr user = zAirConsole::instance->GetUser(deviceID);
    // A device may have no user, and a user who is not playing has no plate of their own.
    if (user && user->IsPlaying()) SetNameAndColor(*user);
    UpdateMessage();
}

Ref<SceneObject> CustomizeCarScript::PlateOf(const zAirConsoleUser& user) const {
    return Child("CarSelectIcons")->Child(user.playerID);
}

// The text depends on IsCustomizeDone(), so CheckDone and CancelReady call this again when
// readiness may have changed.
void CustomizeCarScript::SetNameAndColor(const zAirConsoleUser& user) {
    PlateOf(user)->Require("Animation_Dummy/Name")->GetComponent<Label>()->text =
        user.IsCustomizeDone() ? user.nickName + "\nREADY!" : user.nickName;
}

void CustomizeCarScript::UpdateStats(const zAirConsoleUser& user) {
    // Taken from the player's data, so a car that is only on show during a buy dialog fills the
    // bars as well.
    const std::string& car = user.data->operatorName;
    const auto handling = Vehicles::GetData<VehicleSettings>(car);
    const Ref<SceneObject> card = Child("CarStatsIcons")->Child(user.playerID);
    // The bar's name is part of the path: "Speed" leads to "Window/Speed/Bar/BarFill".
    const auto fill = [&](std::string_view bar, float share) {
        card->Require(fmt::format("Window/{}/Bar/BarFill", bar))->GetComponent<Image>()->fillAmount = share;
    };
    card->SetActive(true);
    card->Require("Window/Car")->GetComponent<Label>()->text = Vehicles::GetData<VehicleData>(car)->displayName;
    // A top speed of 72 gives (72 - 62) / (82 - 62), half a bar.
    fill("Speed", InverseLerp(kSlowest, kFastest, handling->maxSpeed));
    fill("Armor", InverseLerp(kWeakest, kToughest, handling->baseHealth));
    // This scale starts at 0, so a plain division is enough: a turn of 5 is half a bar.
    fill("Turn", GetTurn(car) / kBestTurn);
}

std::string CustomizeCarScript::ItemNamed(Slot slot, std::string_view text) const {
    if (slot == Slot::Operator) return SpellingIn<Vehicles::Cars>(text);
    return slot == Slot::Primary ? SpellingIn<DravoWeapons::PrimaryWeapons>(text)
                                 : SpellingIn<DravoWeapons::SecondaryWeapons>(text);
}

// The answer is the affordability alone; the slot decides which price check is asked and what is
// logged. A refused secondary weapon is not logged.
bool CustomizeCarScript::MayOfferPurchase(zAirConsoleUser& user, Slot slot, const std::string& item) {
    constexpr const char* kOffers[] = {"SelectCar().Show BuyVehicle dialog!",
                                       "SelectPrimary().Show BuyPrimaryWeapon dialog!",
                                       "SelectSecondary().Show BuySecondaryWeapon dialog!"};
    const bool isCar = slot == Slot::Operator;
    const bool affordable = isCar ? user.data->IsOperatorAffordable(item) : user.data->IsWeaponAffordable(item);
    if (affordable) {
        // Indexed by the slot's number, so kOffers must keep the order of the Slot enum.
        Debug::LogError("[CustomizeCarScript] {}", kOffers[int(slot)]);
    } else if (slot != Slot::Secondary) {
        Debug::LogError("[CustomizeCarScript] {}(). You (={}) cannot select this {} since you cannot afford it yet!",
                        isCar ? "SelectCar" : "SelectPrimary", user.nickName, isCar ? "car" : "PRIMARYWEAPON");
    }
    return affordable;
}

void CustomizeCarScript::ShowDialog(zAirConsoleUser& user, Dialog dialog, const std::string& item) {
    const bool isCar = dialog.slot == Slot::Operator;
    // SetItem leads to OnItemSet, so kart and bars change at once. If the panel is reset while the
    // dialog is open, TakeBackCarOnShow restores oldItem.
    if (isCar && dialog.isPurchase) SetItem(user, Slot::Operator, item);  // on show while the player thinks it over
    const std::string title = isCar ? Vehicles::GetData<VehicleData>(item)->modelName
                                    : DravoWeapons::GetData<DravoWeaponData>(item).displayName;
    // A dialog that sells nothing costs 0, and no price is looked up for it.
    const int cost = !dialog.isPurchase ? 0 : isCar ? user.data->GetOperatorCost(item) : user.data->GetWeaponCost(item);
    zAirConsole::instance->Message(
        user.deviceID, {"showCustomDialog", user.GetCustomDialogData(user.subCustomizeState, item, title, cost)});
}

void CustomizeCarScript::OnItemSet(zAirConsoleUser& user, Slot slot) {
    // Preview needs a UserPtr and only a reference is at hand, hence the lookup by device.
    GaragePanels::Preview(zAirConsole::instance->GetUser(user.deviceID), slot);
    UpdateStats(user);
}

// Past the first step the base class handles it. On the first step there is nothing left to undo
// but the screen itself, and only the master may leave that, in the same way as with the Back
// button.
void CustomizeCarScript::CancelAction(zAirConsoleUser& user) {
    if (user.customizeState != CustomizeState::Operator) return SetUpPanelScript::CancelAction(user);
    if (!user.isMaster) return;
    OnButton("BackButton");
    zAirConsole::instance->HideAllCustomDialogs();
}

void CustomizeCarScript::CancelSubCustomizeState(zAirConsoleUser& user) {
    // Passed on only once some input has come from this phone.
    if (!user.Input.lastReceivedData.empty()) SetUpPanelScript::CancelSubCustomizeState(user);
}

void CustomizeCarScript::CheckDone(zAirConsoleUser& user) {
    SetNameAndColor(user);
    Interface::PlayZTweens(PlateOf(user));
    SetUpPanelScript::CheckDone(user);
}

void CustomizeCarScript::CancelReady(zAirConsoleUser& user) {
    // The base call goes first, so that the name is written from the state it leaves behind.
    // ResetIcon then stops the tweens that CheckDone started.
    SetUpPanelScript::CancelReady(user);
    SetNameAndColor(user);
    GaragePanels::ResetIcon(PlateOf(user), kPlateHeight);
}

void CustomizeCarScript::ShowSecondsLeft(int seconds) { SetText("Status", GaragePanels::StartingIn(seconds)); }

void CustomizeCarScript::EndCountDown() {
    SetUpPanelScript::EndCountDown();
    SetText("Status", GaragePanels::defaultText);
}

void CustomizeCarScript::OnCountDownOver() {
    Interface::Fade("FadeFromWhite");
    // masterUser may be null here; StartRace allows for it.
    GaragePanels::StartRace(masterUser);
}

void CustomizeCarScript::OnButton(const std::string& aButtonName) {
    SetUpPanelScript::OnButton(aButtonName);
    if (aButtonName == "BackButton") {
        Audio::PlaySFX("Interface/Back");
        // Cars that were only on show are given back before the submenu switch sends the karts out
        // again.
        ResetSelection();
        Interface::Fade("FadeFromBlack");
        DravoChallengeMenuData::Current().SetSubMenu(DravoChallengeMenuData::SubMenus::ChallengeSelect);
    } else if (aButtonName != "BrandingButton") {
        // Takes the same way into the race as a count-down that has run out.
        Audio::PlaySFX("Interface/Select");
        OnCountDownOver();
    }
}

}  // namespace palisk
