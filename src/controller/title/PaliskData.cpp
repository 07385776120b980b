/*
 * Assigns operators and weapons to the four positions of a mission. Setting by name goes through
 * SetByName and random choice through Draw, and both leave a field as it was when they have no
 * value for it. PaliskData::SetOperator refuses an operator already assigned, whereas the setters
 * of TeamOperator write without that check. Randomize takes positions counted from 1, but
 * GetByIndex counts from 0.
 */
#include "controller/title/PaliskData.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "framework/debug/Debug.h"

namespace palisk {
namespace {

struct Arsenal {
    std::vector<PaliskData::PrimaryWeapons> primary;
    std::vector<PaliskData::SecondaryWeapons> secondary;
};

// Unknown is treated as Low. Medium and High add three weapons to each Low pool; Insane keeps
// those additions, drops the Low weapons and adds two more. A value outside the enum gives empty
// pools, with which Draw keeps the present weapon.
Arsenal ArsenalFor(ThreatLevels threatLevel) {
    using P = PaliskData::PrimaryWeapons;
    using S = PaliskData::SecondaryWeapons;
    switch (threatLevel) {
        case ThreatLevels::Unknown:
        case ThreatLevels::Low:
            return {{P::CheyTac, P::VSSVintorez, P::SigSauer3000}, {S::HKG36, S::DiemacoC7, S::L86LSW}};
        case ThreatLevels::Medium:
        case ThreatLevels::High:
            return {{P::CheyTac, P::VSSVintorez, P::SigSauer3000, P::Timberwolf, P::RemingtonDefense, P::MP5},
                    {S::HKG36, S::DiemacoC7, S::L86LSW, S::XM8, S::Stoner63A, S::M249}};
        case ThreatLevels::Insane:
            return {{P::Timberwolf, P::RemingtonDefense, P::MP5, P::WA2000, P::Ghost400},
                    {S::XM8, S::Stoner63A, S::M249, S::CommandoRPG, S::M32GrenadeLauncher}};
    }
    return {};
}

template <class E>
void Draw(E& field, const std::vector<E>& pool) {
    if (!pool.empty()) field = pool[Random::Range(0, int(pool.size()))];
}

template <class E>
void SetByName(E& field, std::string_view name) {
    field = ParseEnum<E>(name, true).value_or(field);
}

std::string NamesOf(const std::vector<PaliskData::Operators>& operators) {
    std::vector<std::string> names;
    for (const PaliskData::Operators each : operators) names.push_back(ToString(each));
    return fmt::to_string(fmt::join(names, ", "));
}

}  // namespace

void PaliskData::TeamOperator::SetOperator(std::string_view name) { SetByName(operatorName, name); }

void PaliskData::TeamOperator::SetPrimaryWeapon(std::string_view name) { SetByName(primaryWeapon, name); }

void PaliskData::TeamOperator::SetSecondaryWeapon(std::string_view name) { SetByName(secondaryWeapon, name); }

void PaliskData::TeamOperator::AutoSetPrimaryWeapon(ThreatLevels threatLevel) {
    Draw(primaryWeapon, ArsenalFor(threatLevel).primary);
}

void PaliskData::TeamOperator::AutoSetSecondaryWeapon(ThreatLevels threatLevel) {
    Draw(secondaryWeapon, ArsenalFor(threatLevel).secondary);
}

PaliskData::TeamOperator& PaliskData::GetByIndex(int index) {
    // The array holds pointers to the members, so the returned reference outlives it and writes to
    // this object.
    if (index >= 0 && index < kLocationCount) return *std::array{&overview, &tactical, &support, &assault}[index];
    Debug::LogError("[PaliskData] GetByIndex(). The current index could not be used. Index was {0}.", index);
    return overview;
}

bool PaliskData::IsOperatorInUse(Operators wanted) const {
    if (!std::ranges::count(std::array{overview, tactical, support, assault}, wanted, &TeamOperator::operatorName)) {
        return false;
    }
    Debug::LogError("[PaliskData] IsOperatorInUse(). The current operator {0} is already in use.", ToString(wanted));
    return true;
}

bool PaliskData::SetOperator(Operators wanted, Locations location) {
    // The check covers the target position too, so giving a position the operator it already has
    // returns false.
    if (IsOperatorInUse(wanted)) return false;
    GetByIndex(int(location)).SetOperator(wanted);
    return true;
}

void PaliskData::Randomize(ThreatLevels threatLevel, const std::vector<int>& locations) {
    std::vector<Operators> pool = EnumValues<Operators>();
    for (int location = 1; location <= kLocationCount; ++location) {
        // Operators of the positions that stay as they are leave the pool first. With the default
        // team and locations {2, 3}, LoneWolf and Ghost go and eight of the ten remain. The
        // present operators of positions 2 and 3 stay in the pool, so they may be drawn again.
        if (!std::ranges::count(locations, location)) std::erase(pool, GetByIndex(location - 1).operatorName);
    }
    Debug::LogError("Operators left {0}", NamesOf(pool));

    std::vector<Operators> drawn;
    for (const int location : locations) {
        TeamOperator& member = GetByIndex(location - 1);
        Draw(member.operatorName, pool);
        // Taking out each drawn operator before the next draw is what prevents repeats: in the
        // example above, position 3 draws from seven.
        std::erase(pool, member.operatorName);
        drawn.push_back(member.operatorName);
        member.AutoSetPrimaryWeapon(threatLevel);
        member.AutoSetSecondaryWeapon(threatLevel);
    }
    Debug::LogError("Random operators selected {0}", NamesOf(drawn));
}

}  // namespace palisk
