#pragma once

#include "controller/title/PaliskWeaponNames.h"

namespace palisk {

/// How hard a mission is.
enum class ThreatLevels { Unknown, Low, Medium, High, Insane };
REFLECT_ENUM(ThreatLevels, Unknown, Low, Medium, High, Insane);

/// Who mans each of a mission's four positions, and with what.
struct PaliskData {
    /// Positions are numbered 1 to 4 in this order.
    enum class Locations { Overview, Tactical, Support, Assault };
    enum class Members { Member1, Member2, Member3, Member4 };
    /// Also the resource names of the operators' character records.
    enum class Operators { Alec, Carmine, DesertFox, Ghost, Hammer, LoneWolf, Martha, Phantom, Timber, ZeroDog };
    using PrimaryWeapons = PaliskWeaponNames::PrimaryWeapons;
    using SecondaryWeapons = PaliskWeaponNames::SecondaryWeapons;
    using SpecialWeapons = PaliskWeaponNames::SpecialWeapons;

    static constexpr int kLocationCount = 4;

    struct TeamOperator {
        Operators operatorName = Operators::LoneWolf;
        PrimaryWeapons primaryWeapon = PrimaryWeapons::CheyTac;
        SecondaryWeapons secondaryWeapon = SecondaryWeapons::DiemacoC7;
        SpecialWeapons specialWeapon = SpecialWeapons::None;

        /// By name, in any letter case. A name of no value changes nothing.
        void SetOperator(std::string_view name);
        void SetPrimaryWeapon(std::string_view name);
        void SetSecondaryWeapon(std::string_view name);
        void SetOperator(Operators value) { operatorName = value; }
        void SetPrimaryWeapon(PrimaryWeapons value) { primaryWeapon = value; }
        void SetSecondaryWeapon(SecondaryWeapons value) { secondaryWeapon = value; }

        /// Draws a weapon that suits the threat.
        void AutoSetPrimaryWeapon(ThreatLevels threatLevel);
        void AutoSetSecondaryWeapon(ThreatLevels threatLevel);
    };

    TeamOperator overview{Operators::LoneWolf};
    TeamOperator tactical{Operators::Carmine};
    TeamOperator support{Operators::DesertFox};
    TeamOperator assault{Operators::Ghost};

    /// By position number minus one; a bad index is logged and gives the first.
    TeamOperator& GetByIndex(int index);
    bool IsOperatorInUse(Operators wanted) const;
    /// False, and nothing changes, when the operator is in use.
    bool SetOperator(Operators wanted, Locations location);
    /// Gives each of these positions (1 to 4) an operator whom no other has, and weapons for the mission's threat.
    void Randomize(ThreatLevels threatLevel, const std::vector<int>& locations);
};
REFLECT_ENUM(PaliskData::Locations, Overview, Tactical, Support, Assault);
REFLECT_ENUM(PaliskData::Members, Member1, Member2, Member3, Member4);
REFLECT_ENUM(PaliskData::Operators, Alec, Carmine, DesertFox, Ghost, Hammer, LoneWolf, Martha, Phantom, Timber,
             ZeroDog);
REFLECT(PaliskData::TeamOperator, operatorName, primaryWeapon, secondaryWeapon, specialWeapon);
REFLECT(PaliskData, overview, tactical, support, assault);

}  // namespace palisk
