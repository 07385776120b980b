/*
 * Takes each player through three picks with one set of code, driven by a table of what differs
 * between the slots. A submit goes by the user's step to Select, which equips an owned item or
 * lets the subclass decide on an offer, and OpenDialog then waits for the phone's answer or
 * submits at once. Progress through a dialog is kept in the user: subCustomizeState tells which
 * one is open, while storedItem and oldItem hold what the later submit or cancel will use, so they
 * must be set before OpenDialog.
 */
#include "panels/setup/SetUpPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "framework/game/Game.h"

namespace palisk {

REGISTER_CLASS(SetUpPanelScript, ReadyPanelScript);

namespace {

using Slot = SetUpPanelScript::Slot;
using Step = zAirConsoleUser::CustomizeState;
using SubStep = zAirConsoleUser::SubCustomizeState;
using Progress = zAirConsoleUserProgressData;

// Pointers to members let the same functions read, equip, check and buy for any slot. Both weapon
// slots share the ownership check, the purchase and the confirm switch; only their fields,
// setters, steps and views differ.
struct SlotRules {
    Step step;
    SubStep buy, confirm;
    std::string_view view;  // the operators' is the title's
    std::string Progress::*item;
    void (zAirConsoleUser::*equip)(std::string);
    bool (Progress::*isOwned)(std::string_view) const;
    bool (Progress::*purchase)(std::string_view);
    bool GameHelpersData::*asksToConfirm;
};

// In the order of Slot, since RulesOf indexes by the enum's value and DialogOf turns a position
// back into a Slot. A new or moved entry must be matched in the enum.
constexpr SlotRules kSlots[] = {
    {Step::Operator, SubStep::BuyOperator, SubStep::ConfirmOperator, "", &Progress::operatorName,
     &zAirConsoleUser::SetOperator, &Progress::IsOperatorAvailable, &Progress::BuyOperator,
     &GameHelpersData::showConfirmOperatorDialog},
    {Step::Primary, SubStep::BuyPrimaryWeapon, SubStep::ConfirmPrimaryWeapon, "PrimaryWeapons",
     &Progress::primaryWeapon, &zAirConsoleUser::SetPrimaryWeapon, &Progress::IsWeaponAvailable, &Progress::BuyWeapon,
     &GameHelpersData::showConfirmWeaponDialog},
    {Step::Secondary, SubStep::BuySecondaryWeapon, SubStep::ConfirmSecondaryWeapon, "SecondaryWeapons",
     &Progress::secondaryWeapon, &zAirConsoleUser::SetSecondaryWeapon, &Progress::IsWeaponAvailable,
     &Progress::BuyWeapon, &GameHelpersData::showConfirmWeaponDialog},
};

const SlotRules& RulesOf(Slot slot) { return kSlots[int(slot)]; }

constexpr int kUnratedTurn = 5;
constexpr std::pair<std::string_view, int> kTurnRatings[] = {
    {"A7", 3},     {"Bullet350", 2}, {"Rebel", 2},      {"PetiteXs", 4}, {"Spear", 5},   {"Hound", 3},
    {"Mantis", 1}, {"Giant", 5},     {"Juggernaut", 5}, {"GTBlaze", 6},  {"Tsunami", 8}, {"Stingray", 6},
    {"Panini", 8}, {"Drusk", 7},     {"Vice", 9},       {"Tumbler", 10}};

}  // namespace

// Names are compared exactly, case included: "Vice" gives 9, "vice" gives 5. A result of 5 does
// not prove a car unrated, as "Spear" has that rating too.
int SetUpPanelScript::GetTurn(std::string_view car) {
    for (const auto& [name, rating] : kTurnRatings) {
        if (name == car) return rating;
    }
    return kUnratedTurn;
}

// The reference is to the field in the user's progress, so it shows the new item after the next
// Equip. Copy it first when the old one is still needed.
const std::string& SetUpPanelScript::ItemIn(const zAirConsoleUser& user, Slot slot) {
    return *user.data.*RulesOf(slot).item;
}

// Being static, this cannot call OnItemSet; inside the panel use SetItem, or the subclass does not
// hear of the change.
void SetUpPanelScript::Equip(zAirConsoleUser& user, Slot slot, const std::string& item) {
    (user.*RulesOf(slot).equip)(item);
    user.UpdateControllerData();
}

void SetUpPanelScript::SetItem(zAirConsoleUser& user, Slot slot, const std::string& item) {
    Equip(user, slot, item);
    OnItemSet(user, slot);
}

void SetUpPanelScript::SetViews() {
    for (const UserPtr& user : zAirConsole::instance->connectedUsers) user->UpdateControllerData();
    zAirConsole::instance->HideAllCustomDialogs();
    zAirConsole::instance->SetViews("Loader");  // resets the page
    zAirConsole::instance->SetViews(wording.firstView);
}

void SetUpPanelScript::ShowList(zAirConsoleUser& user, Slot slot) {
    user.SetCustomizeState(RulesOf(slot).step);
    OnStepChanged(user);
    zAirConsole::instance->SetView(user.deviceID, slot == Slot::Operator ? wording.operatorView : RulesOf(slot).view);
}

void SetUpPanelScript::CloseDialog(zAirConsoleUser& user, Dialog dialog, bool accepted, Slot list) {
    user.SetCustomizeState(RulesOf(list).step);
    OnStepChanged(user);
    OnDialogClosed(user, dialog, accepted);
    zAirConsole::instance->SetView(user.deviceID, list == Slot::Operator ? wording.operatorView : RulesOf(list).view);
}

void SetUpPanelScript::SubmitAction(zAirConsoleUser& user) {
    switch (user.customizeState) {
        case Step::Operator: return Select(user, Slot::Operator);
        case Step::Primary: return Select(user, Slot::Primary);
        case Step::Secondary: return Select(user, Slot::Secondary);
        case Step::Custom: return SubmitSubCustomizeState(user);
        default: return;
    }
}

// Going back a list undoes nothing: the item confirmed there stays equipped until another is
// picked.
void SetUpPanelScript::CancelAction(zAirConsoleUser& user) {
    switch (user.customizeState) {
        case Step::Primary: return ShowList(user, Slot::Operator);
        case Step::Secondary: return ShowList(user, Slot::Primary);
        case Step::Custom: return CancelSubCustomizeState(user);
        case Step::Wait: return CancelReady(user);
        default: return;
    }
}

void SetUpPanelScript::Select(zAirConsoleUser& user, Slot slot) {
    const SlotRules& rules = RulesOf(slot);
    Progress& progress = *user.data;
    const std::string item = ItemNamed(slot, user.Input.lastReceivedData);
    // An unknown name leaves the step, the equipped item and the phone's view as they were.
    if (item.empty()) return;

    if ((progress.*rules.isOwned)(item)) {
        user.Input.lastReceivedData.clear();
        // The item to go back to on cancel, saved before SetItem overwrites it.
        progress.storedItem = ItemIn(user, slot);
        SetItem(user, slot, item);
        OpenDialog(user, {slot, false}, item);
        Audio::PlaySFX("Interface/Select");
    } else if (MayOfferPurchase(user, slot, item)) {
        // Here storedItem is the item wanted, not the one worn as in the branch above; the
        // purchase reads it from there.
        progress.storedItem = item;
        progress.oldItem = ItemIn(user, slot);
        OpenDialog(user, {slot, true}, item);
    }
}

void SetUpPanelScript::OpenDialog(zAirConsoleUser& user, Dialog dialog, const std::string& item) {
    const SlotRules& rules = RulesOf(dialog.slot);
    // Both states are set even when no dialog is shown, because SubmitSubCustomizeState finds out
    // from them what it is submitting.
    user.SetCustomizeState(Step::Custom);
    user.SetSubCustomizeState(dialog.isPurchase ? rules.buy : rules.confirm);
    if (dialog.isPurchase ? Game::helpers.showBuyDialog : Game::helpers.*rules.asksToConfirm) {
        ShowDialog(user, dialog, item);
    } else {
        SubmitSubCustomizeState(user);
    }
}

// Needs subCustomizeState to be a buy or confirm step from kSlots. ConfirmSecondaryWeapon, for
// example, is found at index 2 and gives {Secondary, false}.
SetUpPanelScript::Dialog SetUpPanelScript::DialogOf(const zAirConsoleUser& user) {
    const SubStep open = user.subCustomizeState;
    const SlotRules* rules = std::ranges::find_if(
        kSlots, [open](const SlotRules& each) { return each.buy == open || each.confirm == open; });
    return {Slot(rules - kSlots), rules->buy == open};
}

// Each way out of the open step ends with the phone's next view and then the sound, so that a phone is told of its
// new money and lists before its dialog goes.
void SetUpPanelScript::SubmitSubCustomizeState(zAirConsoleUser& user) {
    const Dialog dialog = DialogOf(user);
    if (dialog.isPurchase) {
        const auto purchase = RulesOf(dialog.slot).purchase;
        // On the disk before the phone shows it owned, or not bought at all.
        user.StoreChange([&](Progress& progress) { return (progress.*purchase)(progress.storedItem); });
        user.UpdateControllerData();
        // Accepted means that the player said yes, whether or not the purchase went through. The
        // item is not equipped by this; the player picks it again from the same list.
        CloseDialog(user, dialog, true, dialog.slot);
        Audio::PlaySFX("Interface/Buy");  // also when the money fell short and the purchase was refused
        return;
    }
    const std::string_view sound = dialog.slot == Slot::Operator ? wording.operatorSound : "Interface/Equip";
    if (dialog.slot != Slot::Secondary) {
        // Operator (0) leads to Primary (1) and Primary to Secondary (2). Secondary has no list
        // after it, so it goes on to Wait below.
        CloseDialog(user, dialog, true, Slot(int(dialog.slot) + 1));
        Audio::PlaySFX(sound);
        return;
    }
    user.SetCustomizeState(Step::Wait);
    OnStepChanged(user);
    OnDialogClosed(user, dialog, true);
    Audio::PlaySFX(sound);
    CheckDone(user);
}

void SetUpPanelScript::CancelSubCustomizeState(zAirConsoleUser& user) {
    const Dialog dialog = DialogOf(user);
    CloseDialog(user, dialog, false, dialog.slot);
    // An item to confirm was equipped before the dialog opened, so the former one is put back. A
    // weapon for sale was never equipped, so cancelling its purchase needs no restoring.
    if (!dialog.isPurchase) {
        SetItem(user, dialog.slot, user.data->storedItem);
    } else if (dialog.slot == Slot::Operator) {
        SetItem(user, dialog.slot, user.data->oldItem);  // the dialog may have put the other one on show
    }
    Audio::PlaySFX("Interface/Back");
}

void SetUpPanelScript::CheckDone(zAirConsoleUser& user) {
    user.SaveData();
    AwaitOthers(user);
}

// As when it became ready, the phone hears whom the others wait for before its own view changes.
void SetUpPanelScript::CancelReady(zAirConsoleUser& user) {
    // ShowList would not do here: it sets the view at once, leaving no place for UpdateMessage
    // between the step and the view.
    const SlotRules& rules = RulesOf(Slot::Secondary);
    user.SetCustomizeState(rules.step);
    OnStepChanged(user);
    UpdateMessage();
    zAirConsole::instance->SetView(user.deviceID, rules.view);
    EndCountDown();
    Audio::PlaySFX("Interface/Back");
}

// Does nothing while inputAvailable is false either. It can be const because the progress it
// changes belongs to the master user, not to this panel.
void SetUpPanelScript::MarkChallengeSeen(std::string_view challenge) const {
    if (masterUser && inputAvailable) masterUser->data->RemoveChallengeNewTag(challenge);
}

}  // namespace palisk
