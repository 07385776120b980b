/*
 * Drops projectiles from above a target after a short wait. Initialize fixes the centre and the
 * sideways direction, OnFrame keeps the time, and the LaunchNext of a strike picks what falls and
 * where, through Launch or Shell.
 */
#include "sniper/weapons/Strikes.h"

#include "combat/projectiles/Projectiles.h"
#include "framework/extensions/Vector3Extensions.h"
#include "sniper/Gunplay.h"
#include "sniper/weapons/PaliskWeaponData.h"

namespace palisk {

REGISTER_CLASS(PaliskSpecialWeaponScript, Component);
REGISTER_CLASS(PaliskAirStrikeScript, PaliskSpecialWeaponScript);
REGISTER_CLASS(PaliskArtilleryScript, PaliskSpecialWeaponScript);
REGISTER_CLASS(PaliskTomahawkScript, PaliskSpecialWeaponScript);

namespace {
// In metres.
constexpr float kLaunchHeight = 50;
constexpr float kBombDrift = 12;
constexpr float kShellDrift = 15;
constexpr float kShellScatter = 17.5f;  // either way
}  // namespace

void PaliskSpecialWeaponScript::Initialize(Vec3 aTargetPosition, const HitData& aHitData, Ref<SceneObject> aSender) {
    sourcePosition = aHitData.result ? aHitData.position : aTargetPosition;
    Object()->SetPosition(sourcePosition);
    sender = aSender;
    rightVector = Cross(Normalized(Vector3Extensions::Flatten(aTargetPosition)), kUp);
}

void PaliskSpecialWeaponScript::OnFrame() {
    if (!active) active = Time::CountDown(activationDelay);
    if (!active || amount == 0) return;
    if (delay > 0) {
        Time::CountDown(delay);
        return;
    }
    // Both are set before LaunchNext, which reads amount and may lengthen delay.
    --amount;
    delay = spacing;
    LaunchNext();
}

void PaliskSpecialWeaponScript::Launch(std::string_view projectile, Vec3 above, Vec3 aim) const {
    const Vec3 start = above + kUp * kLaunchHeight;
    if (const auto shot = Projectiles::Create(projectile, start, Normalized(aim - start), {}, {}, sender))
        PaliskWeaponData::SpareOwnSide(*shot);
}

void PaliskSpecialWeaponScript::Shell(std::string_view projectile, bool onCentre) const {
    Vec3 aim = sourcePosition;
    if (!onCentre) {
        aim.x += Random::Range(-kShellScatter, kShellScatter);
        aim.z += Random::Range(-kShellScatter, kShellScatter);
    }
    // Start and aim shift together, so scattered shells fall at the same slant as central ones.
    Launch(projectile, aim - rightVector * kShellDrift, aim);
}

void PaliskAirStrikeScript::LaunchNext() {
    // Counts from 0 to 17. The release point runs from 50 metres on the rightVector side to 100 *
    // 17 / 18 - 50, about 44, on the other.
    const int dropped = amountOfBombs - amount - 1;
    const Vec3 release = sourcePosition - rightVector * (length * float(dropped) / amountOfBombs - length / 2);
    Launch("AirstrikeBomb", release, release - rightVector * kBombDrift);
}

void PaliskArtilleryScript::LaunchNext() {
    const bool first = amount == amountOfShells - 1, last = amount == 0;
    Shell(last ? "ArtilleryShellLarge" : "ArtilleryShell", first || last);
    // With one shell left the wait is 3 * 0.2 = 0.6 seconds; after the last it no longer matters.
    if (amount < 2) delay = 3 * spacing;
}

}  // namespace palisk
