/*
 * Sorts weapon names into their kinds and starts a strike as a component on an object of its own.
 */
#include "sniper/weapons/PaliskWeapons.h"

#include "sniper/weapons/Strikes.h"

namespace palisk {

REGISTER_MANAGER(PaliskWeapons);

PaliskWeapons::MetaTypes PaliskWeapons::GetMetaType(std::string_view aName) {
    // The lists are tried in this order, so a name in two of them takes the earlier kind.
    if (ParseEnum<PrimaryWeapons>(aName)) return MetaTypes::Primary;
    if (ParseEnum<SecondaryWeapons>(aName)) return MetaTypes::Secondary;
    return ParseEnum<SpecialWeapons>(aName) ? MetaTypes::Special : MetaTypes::Unknown;
}

void PaliskWeapons::SpawnSpecialWeapon(const std::string& aSpecialWeapon, Vec3 aTargetPosition, const HitData& aHitData,
                                       Ref<SceneObject> aSender) {
    const Ref<SceneObject> object = SceneObject::Create(aSpecialWeapon, Ensure().Object());
    // AirStrike becomes PaliskAirStrikeScript, so a strike class must be registered under that
    // pattern.
    const auto strike =
        object->AddComponent(fmt::format("Palisk{}Script", aSpecialWeapon)).As<PaliskSpecialWeaponScript>();
    if (strike) strike->Initialize(aTargetPosition, aHitData, aSender);
}

}  // namespace palisk
