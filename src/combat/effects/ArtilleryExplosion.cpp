/*
 * Lifts an object from its starting point over 1.4 seconds (0.35 * 4), anew each time it is
 * enabled. OnEnable only clears a flag; the next frame then launches and picks the height, between
 * 84 and 140 metres.
 */
#include "combat/effects/ArtilleryExplosion.h"

#include "combat/effects/Effects.h"
#include "framework/resources/Pools.h"

namespace palisk {

REGISTER_CLASS(ArtilleryExplosion, Component);

namespace {
constexpr float kScale = 4;
constexpr float kTimeToHeight = 0.35f * kScale;  // seconds
}  // namespace

void ArtilleryExplosion::Launch() {
    maxHeight = float(21 + Random::Range(0, 14)) * kScale;
    timer = 0;
    sourcePosition = Object()->Position();
    Object()->SetLocalScale(Vec3(kScale));
    const auto dustBurst =
        Effects::Create("Effects/Explosions/DFA/ArtilleryDustBurst_Prefab", sourcePosition + kUp * 2.0f);
    if (dustBurst) dustBurst->SetLocalScale(Vec3(kScale));
}

void ArtilleryExplosion::OnFrame() {
    // Launch resets the timer, so it has to run before the test below, or a reused column would
    // stop at once.
    if (!std::exchange(launched, true)) Launch();
    if (timer == kTimeToHeight) return;
    Time::CountUp(timer, kTimeToHeight);
    // Fast at first and slowing toward the top: after half the time it is at about 71% of the
    // height.
    Object()->SetPosition(sourcePosition + kUp * (std::sin(timer / kTimeToHeight * kPi / 2) * maxHeight));
    // A pooled column keeps the behaviour, or it would rise on its first use only.
    if (timer == kTimeToHeight && !Pools::DoesPoolExist(Object()->name)) DestroyArtilleryExplosion();
}

}  // namespace palisk
