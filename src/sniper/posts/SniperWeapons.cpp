// What a post carries, and how it changes from one weapon to another.
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "sniper/posts/SniperScript.h"

namespace palisk {

namespace {

using WeaponStates = PaliskWeaponData::States;

}  // namespace

// The asset is cloned so that this post changes its own copy. If nothing was loaded, the list and
// the weapon in hand stay as they are.
void SniperScript::AddWeapon(const std::string& aWeapon, bool aSwitchWeapon) {
    const Weapon added = CloneAsset(Resources::Load<PaliskWeaponData>(
        fmt::format("{}/{}", ToString(PaliskWeaponNames::GetType(aWeapon)), aWeapon)));
    if (!added) return;
    // A strike returns to the weapon before it, and that must not be the strike it replaces.
    const bool canReturn = weaponIndex < std::ssize(weapons) && !weapons[weaponIndex]->IsSpecial();
    // Old specials go before the new one is appended, because the erase takes every special in the
    // list and would take the new one too.
    if (added->IsSpecial() && limitSpecialWeapons) RemoveSpecialWeapons();
    weapons.push_back(added);
    if (!aSwitchWeapon) return;

    if (canReturn) previousWeaponIndex = weaponIndex;
    weaponIndex = int(weapons.size()) - 1;
    ToggleScope(false);
    // A special skips the holster step and is in hand at once; any other weapon waits for the
    // current one to be put away, unless weaponInstaSwitch is set.
    SwitchWeapon(added->IsSpecial());
}

// Erases every entry of that name. If one of them is in hand, currentWeapon still holds it, and no
// switch is started here.
void SniperScript::RemoveWeapon(std::string_view aWeapon) {
    std::erase_if(weapons, [&](const Weapon& weapon) { return weapon->name == aWeapon; });
}

void SniperScript::RemoveSpecialWeapons() { std::erase_if(weapons, std::mem_fn(&PaliskWeaponData::IsSpecial)); }

std::string SniperScript::GetWeaponName(PaliskWeaponNames::MetaTypes aSlot) const {
    const auto found = std::ranges::find(weapons, aSlot, &PaliskWeaponData::metaType);
    return found != weapons.end() ? (*found)->name : "";
}

void SniperScript::NextWeapon() {
    if (isInSnipeMode) return;
    RepairSwitchLock("NextWeapon");
    // StepWeapon refuses any state but Idle, so a weapon whose animation has settled while its
    // state lags behind would block the change.
    if (currentWeapon->IsAnimationPlaying("Idle") && currentWeapon->state != WeaponStates::Idle) {
        Debug::LogError(
            "[SniperScript] NextWeapon(). Weapon ANIMATION was idle but state was NOT. This should not be possible and "
            "has been reset.");
        currentWeapon->SetState(WeaponStates::Idle);
    }
    StepWeapon(1);
}

void SniperScript::PreviousWeapon() {
    if (isInSnipeMode) return;
    RepairSwitchLock("PreviousWeapon");
    StepWeapon(-1);
}

// Unlike StepWeapon, this checks neither the weapon's state nor the lock. SetWeapon looks the
// index up with at(), so it must still lie within the list by then.
void SniperScript::ReturnToPreviousWeapon() {
    weaponIndex = previousWeaponIndex;
    SwitchWeapon(false);
}

// An idle weapon with the lock closed means that the readied event never reopened it. It has to
// run before StepWeapon, which would otherwise turn the request down.
void SniperScript::RepairSwitchLock(std::string_view asker) {
    if (currentWeapon->state != WeaponStates::Idle || allowWeaponSwitch) return;
    Debug::LogError(
        "[SniperScript] {}(). WeaponState was idle but 'allowWeaponSwitch' was false. This should not be possible and "
        "has been reset.",
        asker);
    WeaponSet();
}

void SniperScript::StepWeapon(int step) {
    if (currentWeapon->state != WeaponStates::Idle || !allowWeaponSwitch) return;
    ToggleScope(false);
    const int count = int(weapons.size());
    // The weapon is searched for because SetWeapon may erase an emptied one, which moves those
    // behind it and leaves weaponIndex out of step.
    const int inHand = int(std::ranges::find(weapons, currentWeapon) - weapons.begin());
    // Adding count keeps the remainder from going negative: with three weapons, stepping back from
    // 0 gives (0 - 1 + 3) % 3 = 2, and stepping on from 2 gives 6 % 3 = 0.
    previousWeaponIndex = std::exchange(weaponIndex, (inHand + step + count) % count);
    SwitchWeapon(false);
}

// Closes the lock, which WeaponSet reopens once the new weapon is up. Without an instant change,
// the rest waits for the holstered event, and OnHolstered reads weaponIndex only then, so a later
// request made meanwhile decides which weapon comes out. Clearing the handlers first keeps such
// repeats from calling SetWeapon twice.
void SniperScript::SwitchWeapon(bool anInstantOverride) {
    allowWeaponSwitch = false;
    OnWeaponSwitch(currentWeapon);
    if (weaponInstaSwitch || anInstantOverride) return SetWeapon(weaponIndex);
    currentWeapon->OnWeaponHolstered.RemoveAll(this);
    currentWeapon->OnWeaponHolstered.Add(this, &SniperScript::OnHolstered);
    currentWeapon->SetState(WeaponStates::Holster);
}

void SniperScript::SetWeapon(int anIndex) {
    const Weapon putAway = std::exchange(currentWeapon, weapons.at(anIndex));
    // There is nothing to put away when the first weapon is set.
    if (putAway) {
        putAway->OnWeaponHolstered.RemoveAll(this);
        putAway->OnWeaponReadied.RemoveAll(this);
        putAway->Destroy();
        // This very copy: a fresh strike of the same name may just have been added.
        if (putAway->removeWhenEmpty && putAway->IsEmpty()) std::erase(weapons, putAway);
    }
    currentWeapon->Initialize(this, weaponLocationHelper);
    currentWeapon->OnWeaponReadied.Add(this, &SniperScript::WeaponSet);
    // Without input the weapon is not raised here, and the lock stays closed until the weapon
    // reports that it is readied.
    if (allowInput) currentWeapon->SetState(WeaponStates::Ready);
    camera->fieldOfView = currentWeapon->defaultFov;
    OnWeaponSwitched(currentWeapon);
}

void SniperScript::WeaponSet() {
    currentWeapon->OnWeaponReadied.Remove(this, &SniperScript::WeaponSet);
    allowWeaponSwitch = true;
}

}  // namespace palisk
