/*
 * Runs the shop lists for cars, primary and secondary weapons, which follow one another and end in
 * the race. The base class shows the stock, sells and equips; the subclasses add their items and
 * where Back and a choice lead. Pressing an item not yet owned buys it and redraws the list, and a
 * further press chooses it and goes on. Button n of the container stands for allItems[n], so the
 * scene and the lists must keep the same order.
 */
#include "kart/garage/ShopListPanels.h"

#include "camera_audio/audio/Audio.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/text/TextUtils.h"
#include "kart/garage/DravoChallengeMenuData.h"
#include "kart/garage/GaragePanels.h"
#include "panels/PanelParts.h"

namespace palisk {

REGISTER_CLASS(ShopListPanelScript, AirConsolePanelScript);
REGISTER_CLASS(CarsPanelScript, ShopListPanelScript);
REGISTER_CLASS(PrimaryWeaponsPanelScript, ShopListPanelScript);
REGISTER_CLASS(SecondaryWeaponsPanelScript, ShopListPanelScript);

namespace {

using SubMenus = DravoChallengeMenuData::SubMenus;

/// An item as the wallet has it.
struct Offer {
    // An item can be unlocked without being owned; it is then for sale at this cost.
    bool unlocked, owned, isNew;
    int cost;
};

// Asks the wallet afresh on each call, so a redraw after a purchase sees the new state. Both
// weapon slots share the same wallet calls.
Offer OfferOf(SetUpPanelScript::Slot slot, const std::string& item) {
    const zAirConsoleUserProgressData& wallet = *Interface::userProgressData;
    if (slot == SetUpPanelScript::Slot::Operator) {
        return {wallet.IsOperatorUnlocked(item), wallet.IsOperatorAvailable(item), wallet.IsOperatorNew(item),
                wallet.GetOperatorCost(item)};
    }
    return {wallet.IsWeaponUnlocked(item), wallet.IsWeaponAvailable(item), wallet.IsWeaponNew(item),
            wallet.GetWeaponCost(item)};
}

}  // namespace

ShopListPanelScript::ShopListPanelScript(Slot sold, std::string container, std::string spriteFolder,
                                         std::vector<std::string> items)
    : slot(sold), itemButtons(std::move(container)), iconFolder(std::move(spriteFolder)), allItems(std::move(items)) {}

void ShopListPanelScript::InitializeSpecific() {
    GaragePanels::PlayMusic();
    ShowStock();
    for (const Ref<SceneObject>& button : Child(itemButtons)->Children()) Interface::PlayZTweens(button);
    for (const char* part : {"Header", "HeaderSub", "BackButton"}) Play(part);
}

// Redraws every button, not just one, because a purchase lowers the cash and may turn other prices
// red.
void ShopListPanelScript::ShowStock() {
    for (int i = 0; i < std::ssize(allItems); ++i) SetItemButton(i);
    Interface::UpdateCash(Object()->Find("Cash"));
}

void ShopListPanelScript::SetItemButton(int index) {
    const Ref<SceneObject> button = Child(itemButtons)->Child(index);
    // All parts go off first, so that nothing is left from an earlier state, such as the price of
    // an item bought since.
    for (const Ref<SceneObject>& part : button->Children()) part->SetActive(false);
    const Offer offer = OfferOf(slot, allItems[index]);
    const Ref<Image> icon = button->Require("Icon")->GetComponent<Image>();
    icon->sprite = offer.unlocked ? Interface::GetSprite(iconFolder + allItems[index]) : nullptr;
    // An unlocked item whose sprite cannot be found ends here too. It shows as locked, and OnItem
    // then refuses it.
    if (!icon->sprite) return button->Require("Locked")->SetActive(true);

    icon->Object()->SetActive(true);
    if (!offer.owned) {
        const Ref<Label> price = button->Require("NotOwned/Cost")->GetComponent<Label>();
        price->text = TextUtils::FormatMoney(offer.cost);
        price->color = Interface::CanAfford(offer.cost) ? kWhite : Game::palette.red;
        button->Require("NotOwned")->SetActive(true);
    } else if (offer.isNew) {
        // Reached only for owned items; one still for sale shows its price instead.
        Interface::PlayZTweens(button->Require("New"));
    }
}

void ShopListPanelScript::OnButton(const std::string& aButtonName) {
    AirConsolePanelScript::OnButton(aButtonName);
    if (aButtonName == "BackButton") {
        Audio::PlaySFX("Interface/Back");
        GoBack();
        Interface::Fade("FadeFromBlack");
    } else if (aButtonName == "BrandingButton") {
        PressOptionButton(aButtonName);
    } else if (const Ref<SceneObject> button = Child(itemButtons)->Find(aButtonName)) {
        OnItem(button);
    }
}

void ShopListPanelScript::OnItem(Ref<SceneObject> button) {
    // The place among the siblings is the index into allItems: the third car button is "Rebel". A
    // button beyond the end of the list makes at() throw.
    const int index = button->SiblingIndex();
    const std::string& item = allItems.at(index);
    LogStep(fmt::format("OnButton(). Item index was: {}, name was: {}", index, item));
    // Relies on what SetItemButton last showed, so a missing sprite blocks the item as well.
    if (button->Require("Locked")->IsActiveSelf()) return;

    const Offer offer = OfferOf(slot, item);
    if (offer.owned) return Choose(item);
    if (!Interface::CanAfford(offer.cost)) {
        Audio::PlaySFX("Interface/CannotSelect");
        return;
    }
    zAirConsoleUserProgressData& wallet = *Interface::userProgressData;
    slot == Slot::Operator ? wallet.BuyOperator(item) : wallet.BuyWeapon(item);
    Interface::Fade("FadeFromWhite");
    Audio::PlaySFX("Interface/Buy");
    // The panel stays open after a purchase; the item is now owned, so the next press goes to
    // Choose.
    ShowStock();
}

// Stores the choice in the wallet and, if there is a master phone, gives it to that player as
// well.
void ShopListPanelScript::Choose(const std::string& item) {
    zAirConsoleUserProgressData& wallet = *Interface::userProgressData;
    if (slot == Slot::Operator) {
        wallet.operatorName = item;
        wallet.RemoveOperatorNewTag(item);
    } else {
        (slot == Slot::Primary ? wallet.primaryWeapon : wallet.secondaryWeapon) = item;
        wallet.RemoveWeaponNewTag(item);
    }
    if (const UserPtr master = zAirConsole::instance->masterController) {
        // Equip first, as Preview shows what is in the slot by then.
        SetUpPanelScript::Equip(*master, slot, item);
        GaragePanels::Preview(master, slot);
    }
    Audio::PlaySFX("Interface/Select");
    Interface::Fade("FadeFromWhite");
    // Comes last, because after the secondary weapon it loads the race, and the choice must be
    // stored by then.
    GoOn();
}

// Item names double as sprite names: "Cars/" and "A7" make "Cars/A7", so the folder has to end in
// a slash.
CarsPanelScript::CarsPanelScript()
    : ShopListPanelScript(Slot::Operator, "CarsButtons", "Cars/",
                          {"A7", "Bullet350", "Rebel", "PetiteXs", "Spear", "Hound", "Mantis", "Giant", "Juggernaut",
                           "GTBlaze", "Tsunami", "Stingray", "Panini", "Drusk", "Vice", "Tumbler"}) {}

void CarsPanelScript::GoBack() {
    Interface::SetPanelActive("CarsPanel", false);
    DravoChallengeMenuData::Current().SetSubMenu(SubMenus::ChallengeSelect);
}

void CarsPanelScript::GoOn() { Interface::PrimaryWeapons(); }

PrimaryWeaponsPanelScript::PrimaryWeaponsPanelScript()
    : ShopListPanelScript(
          Slot::Primary, "PrimaryWeaponsButtons", "Weapons/Primary/",
          {"MachineGun", "HeavyMachineGun", "ShotGun", "MiniGun", "FlameThrower", "Laser", "RailGun", "EnergyGun"}) {}

void PrimaryWeaponsPanelScript::GoBack() {
    // The submenu switch brings the car list back through Interface::Cars(), and this panel is
    // then dismissed.
    DravoChallengeMenuData::Current().SetSubMenu(SubMenus::Cars);
    Interface::Dismiss("PrimaryWeaponsPanel");
}

void PrimaryWeaponsPanelScript::GoOn() { Interface::SecondaryWeapons(); }

SecondaryWeaponsPanelScript::SecondaryWeaponsPanelScript()
    : ShopListPanelScript(Slot::Secondary, "SecondaryWeaponsButtons", "Weapons/Secondary/",
                          {"RocketLauncher", "GrenadeLauncher", "MineLayer", "StrikerLauncher", "CaltropDeployer",
                           "CargoRockets", "HomingMissiles", "FuelAirRPGs"}) {}

// Only the panels change. The garage stays in the Cars submenu during both weapon lists, so the
// karts are on their stands already.
void SecondaryWeaponsPanelScript::GoBack() {
    Interface::SetPanelActive("SecondaryWeaponsPanel", false);
    Interface::SetPanelActive("PrimaryWeaponsPanel", true);
}

// The last list has no successor, so a choice here starts the race, with or without a master.
void SecondaryWeaponsPanelScript::GoOn() { GaragePanels::StartRace(masterUser); }

}  // namespace palisk
