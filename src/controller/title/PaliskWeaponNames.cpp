/*
 * Sorts weapon names into kinds by searching fixed lists, which are built once, on the first call.
 */
#include "controller/title/PaliskWeaponNames.h"

namespace palisk {

PaliskWeaponNames::Types PaliskWeaponNames::GetType(std::string_view weapon) {
    static const std::pair<Types, std::vector<std::string_view>> kKinds[] = {
        {Types::SubMachineGun, {"Alien", "XM8", "AK47", "MP5", "HKG36", "DiemacoC7"}},
        {Types::MachineGun, {"BFG", "L86LSW", "M249", "Stoner63A"}},
        {Types::Explosive, {"RPG7", "CommandoRPG", "M32GrenadeLauncher"}},
        {Types::Special, {"AirStrike", "Artillery", "Tomahawk"}},
    };
    for (const auto& [kind, names] : kKinds) {
        // Letter case counts: "MP5" is a SubMachineGun, but "mp5" matches nothing and ends as a
        // Sniper.
        if (std::ranges::count(names, weapon)) return kind;
    }
    return Types::Sniper;
}

}  // namespace palisk
