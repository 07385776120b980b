#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

/// The part of the sniper title's weapon registry, PaliskWeapons, that stored progress and the phones' cards need.
struct PaliskWeaponNames {
    enum class MetaTypes { Unknown, Primary, Secondary, Special };
    /// Also the resource folders of the weapon records.
    enum class Types { Sniper, SubMachineGun, MachineGun, Explosive, Special };
    enum class PrimaryWeapons {
        None,
        CheyTac,
        SigSauer3000,
        Ghost400,
        RemingtonDefense,
        Timberwolf,
        VSSVintorez,
        WA2000,
        MP5,
        Alien
    };
    enum class SecondaryWeapons {
        None,
        HKG36,
        L86LSW,
        XM8,
        Stoner63A,
        M249,
        DiemacoC7,
        CommandoRPG,
        M32GrenadeLauncher,
        BFG
    };
    enum class SpecialWeapons { None, AirStrike, Artillery, Tomahawk };

    /// By exact name; whatever is of no other kind is a Sniper.
    static Types GetType(std::string_view weapon);
};
REFLECT_ENUM(PaliskWeaponNames::MetaTypes, Unknown, Primary, Secondary, Special);
REFLECT_ENUM(PaliskWeaponNames::Types, Sniper, SubMachineGun, MachineGun, Explosive, Special);
REFLECT_ENUM(PaliskWeaponNames::PrimaryWeapons, None, CheyTac, SigSauer3000, Ghost400, RemingtonDefense, Timberwolf,
             VSSVintorez, WA2000, MP5, Alien);
REFLECT_ENUM(PaliskWeaponNames::SecondaryWeapons, None, HKG36, L86LSW, XM8, Stoner63A, M249, DiemacoC7, CommandoRPG,
             M32GrenadeLauncher, BFG);
REFLECT_ENUM(PaliskWeaponNames::SpecialWeapons, None, AirStrike, Artillery, Tomahawk);

}  // namespace palisk
