/*
 * Alternates between two phases on one timer. While `shockDelay` runs, Shock shrinks the shell and
 * blasts the surroundings; otherwise Charge refills the shell and, once full, starts the timer and
 * the growth. Step never probes for hits, so only the end of its life stops the ball.
 */
#include "combat/projectiles/kinds/EnergyBallScript.h"

#include "camera_audio/audio/Audio.h"
#include "combat/damage/Damage.h"
#include "framework/textdata/SharedData.h"

namespace palisk {

REGISTER_CLASS(EnergyBallScript, ProjectileScript);

namespace {

constexpr float kTicksPerSecond = 30;
constexpr float kFullCharge = 3;            // ticks
constexpr float kShockDuration = 1.0f / 3;  // seconds
constexpr float kShellShrink = 0.9f;        // per frame
constexpr float kSmallestShell = 0.1f;
constexpr float kShellSpin = 600;  // degrees per second

/// A per-frame factor, eased for slow motion.
float PerFrame(float factor) { return Time::Scale() < 1 ? std::pow(factor, Time::Scale()) : factor; }

}  // namespace

void EnergyBallScript::InitializeSpecific() {
    energyShock = Object()->Child(0);
    // A pooled object may still have the size to which its last flight swelled it.
    Object()->SetLocalScale(kOne);
    energyShock->SetLocalScale(kOne);
    const DicEntry& tuning = SharedData::shared["Projectiles"]["EnergyBall"];
    pulseScale = tuning["pulseScale"].F();
    pulseScaleDrag = tuning["pulseScaleDrag"].F();
    blastMultiplier = tuning["blastMultiplier"].F();
}

void EnergyBallScript::Step() {
    Time::CountDown(shockDelay, deltaTime);
    // The timer is counted down before the choice, so a shock that Charge starts begins in the
    // next frame.
    shockDelay > 0 ? Shock() : Charge();
    energyShock->Rotate(kRight * (kShellSpin * deltaTime));
    Object()->SetLocalScale(Object()->LocalScale() + extraScale * deltaTime * kTicksPerSecond);
    // Fades the growth between pulses; the size already gained stays.
    extraScale *= PerFrame(pulseScaleDrag);

    Advance(Object()->Forward());
    FollowGround();
    if (!Age()) return;
    // Damage does not end the projectile, so DestroyProjectile has to follow. Unlike Expire, this
    // makes no explosion.
    Damage();
    DestroyProjectile();
}

void EnergyBallScript::Shock() {
    const float shell = std::max(kSmallestShell, energyShock->LocalScale().x * PerFrame(kShellShrink));
    // From 1 the shell stays above 0.1 for 21 frames (0.9 to the 21st is about 0.109). At 100
    // frames per second the blasts therefore stop before the shock does; at 30 the shock ends
    // first.
    if (shell > kSmallestShell) BlastRigidBodies();
    energyShock->SetLocalScale(Vec3(shell));
}

void EnergyBallScript::Charge() {
    // Three ticks at 30 per second fill the charge in 0.1 seconds. The cap keeps the shell from
    // passing full size.
    shockCounter = std::min(shockCounter + deltaTime * kTicksPerSecond, kFullCharge);
    energyShock->SetLocalScale(Vec3(shockCounter / kFullCharge));
    if (shockCounter < kFullCharge) return;
    extraScale = pulseScale;
    shockCounter = 0;
    shockDelay = kShockDuration;
    Audio::PlaySFX3D("Weapons/EnergyBall", Object(), 100);
}

void EnergyBallScript::BlastRigidBodies() {
    const Vec3 center = Object()->Position();
    const float radius = Object()->LocalScale().x;
    const auto closeness = [&](const Collider& collider) {
        // Falls from 1 at the centre to 0 at the radius: 0.5 metres away in a radius of 2 gives
        // 0.75. A collider that reaches in but has its centre outside gets 0.
        return Clamp01(1 - Distance(collider.WorldBounds().center, center) / radius);
    };

    for (const Ref<Collider>& collider : Physics::OverlapSphere(center, radius)) {
        // Damage dealt earlier in this loop may have removed or switched off a later collider.
        if (!collider || !collider->IsRunning() || collider->Object() == data.sender) continue;
        const float amount = closeness(*collider) * data.damage * Time::Scale();
        Damage::Object(data.sender, collider->Object(), amount, DamageKind::Unknown);
    }
    // Asked again, so that the pieces of what has just broken are shoved too.
    for (const Ref<Collider>& collider : Physics::OverlapSphere(center, radius)) {
        const auto body = collider->GetComponent<RigidBody>();
        if (!body || body->IsKinematic() || body->Object() == data.sender) continue;
        const Vec3 away = Normalized(body->Object()->Position() - center);
        // The mass cancels out in an impulse, so light and heavy bodies gain the same speed.
        const Vec3 shove = away * (body->Mass() * blastMultiplier * closeness(*collider));
        body->AddForce(shove, ForceMode::Impulse);
        // A quarter turn about the vertical puts the torque's axis across a level shove, so the
        // body tumbles as well as slides.
        body->AddTorque(AngleAxis(90, kUp) * shove, ForceMode::Impulse);
    }
}

}  // namespace palisk
