/*
 * Keeps one driver's overlay in step with the state of that driver's kart. The opening sequence
 * ends at once, and ShowElements then picks the race display or, if the kart is already over the
 * line, its result. UpdateElements copies place, lap, health, ammunition and item from the kart on
 * every refresh until the race is finished; from then on the result stays as ShowPlace wrote it.
 */
#include "kart/panels/KartPlayerPanelScript.h"

#include "engine/ui/Image.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/text/TextUtils.h"
#include "kart/items/ItemScript.h"
#include "kart/round/Lineup.h"
#include "kart/weapons/VehicleWeapons.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(KartPlayerPanelScript, PlayerPanelScript);

// A race has no get-ready: the game panel's fade is all the warning there is.
Routine KartPlayerPanelScript::Sequence() {
    SkipSequence();
    co_return;
}

// Also false while there is no kart, so ShowElements can read `kart` once this has returned true.
bool KartPlayerPanelScript::HasFinished() const {
    return kart && kart->race->raceState == VehicleRaceData::RaceStates::Finished;
}

void KartPlayerPanelScript::ShowElements() {
    if (!HasFinished()) return Show("Race");
    ShowPlace();
    Show(kart->race->position == 1 ? "Success" : "GameOver");
}

void KartPlayerPanelScript::ShowPlace() {
    Show("Frame");
    // Both displays are filled, whichever one is shown, so ShowFail and ShowSucces can share this
    // without saying which they need.
    for (const char* display : {"Success", "GameOver"}) {
        SetText(fmt::format("{}/Place", display), TextUtils::AddOrdinal(kart->race->position));
        SetText(fmt::format("{}/Time", display), InterfaceHelper::FormatTimeFromSeconds(kart->race->timer));
    }
}

void KartPlayerPanelScript::ShowFail() {
    PlayerPanelScript::ShowFail();
    ShowPlace();
}

void KartPlayerPanelScript::ShowSucces() {
    PlayerPanelScript::ShowSucces();
    ShowPlace();
}

void KartPlayerPanelScript::UpdateElements() {
    if (!kart) return;
    Show("Frame", sourceRect.width < 1 || sourceRect.height < 1);
    if (HasFinished()) return;

    const VehicleRaceData& race = *kart->race;
    SetText("Race/Place/Number", std::to_string(race.position));
    // Only the ending is wanted, as the number has its own label: "2nd" becomes "nd". Dropping one
    // character fits places of one digit.
    SetText("Race/Place/Ending", TextUtils::AddOrdinal(race.position).substr(1));
    SetText("Race/Place/Field", fmt::format("/{}", Vehicles::AllVehicles().size()));
    // The lap is capped for the display: a count of 4 in a race of 3 laps still reads "3/3".
    SetText("Race/Lap/Count", fmt::format("{}/{}", std::min(race.lap, race.maxLaps), race.maxLaps));
    Show("Race/WrongWay", race.wrongWay);

    SetText("Race/Status/Name/Text", kart->airConsoleUser->nickName);
    Child("Race/Status/Name/Background")->GetComponent<Image>()->color = Lineup::ColorOf(*kart->airConsoleUser);
    const Color stages[] = {Game::palette.green, Game::palette.yellow, Game::palette.red};
    const Ref<Image> health = Child("Race/Status/Health/Fill")->GetComponent<Image>();
    health->fillAmount = kart->data->healthAsPercentage;
    // `damageState` is used directly as an index, so it has to stay within 0 to 2, from green to
    // red.
    health->color = stages[kart->data->damageState];
    UpdateAmmunition();
    UpdateItem();
}

// The secondary weapon's, as the primary never runs dry. Grey until the weapons are live.
void KartPlayerPanelScript::UpdateAmmunition() {
    const VehicleWeaponsAmmo& ammo = kart->weapons->ammo;
    const Ref<Image> bar = Child("Race/Status/Ammo/Fill")->GetComponent<Image>();
    // A weapon that starts with no ammunition shows an empty bar instead of dividing by zero. The
    // cast keeps the fraction: 3 of 12 gives 0.25, where whole numbers would give 0.
    bar->fillAmount = ammo.sourceSecondaryAmmo > 0 ? float(ammo.secondaryAmmo) / ammo.sourceSecondaryAmmo : 0;
    bar->color = kart->weapons->enabled ? Game::palette.orange : Game::palette.defaultGrey;
}

void KartPlayerPanelScript::UpdateItem() {
    const Ref<ItemScript> item = kart->currentItem;
    Show("Race/Item", bool(item));
    if (!item) return;
    const ItemData& held = item->itemData;
    Child("Race/Item/Icon")->GetComponent<Image>()->sprite = Interface::GetSprite("Items/" + ToString(held.type));
    SetText("Race/Item/Amount", held.amount > 1 ? std::to_string(held.amount) : "");
}

}  // namespace palisk
