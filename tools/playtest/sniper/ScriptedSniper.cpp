/*
 * Plays one post through one phone. Play runs each frame: it finds the post, counts down the
 * timers, and then does one thing, which is to leave the scope, change weapon, engage or rest.
 * Four times a second Reconsider scores what Survey lists and CanHit allows, and stores the winner
 * as the mark that the other methods work on. The private methods use the post without checking
 * it, so they rely on Play having found it first. Taps of scope and use share one timer, which
 * also holds back fire.
 */
#include "playtest/sniper/ScriptedSniper.h"

#include "combat/dynamics/Dynamics.h"
#include "controller/players/zAirConsole.h"
#include "engine/render/Camera.h"
#include "playtest/sniper/Smoke.h"
#include "playtest/sniper/WideView.h"
#include "sniper/Gunplay.h"
#include "sniper/crates/CrateScript.h"
#include "sniper/enemies/EnemyFollowPathScript.h"
#include "sniper/enemies/EnemyScript.h"
#include "sniper/posts/SniperScript.h"

namespace palisk {

namespace {

constexpr float kLookInterval = 0.25f;  // seconds
// In view heights: how far off it may believe the mark to be, and how near to that belief it fires.
constexpr float kWideError = 0.016f, kScopedError = 0.03f;
constexpr float kWideTolerance = 0.006f, kScopedTolerance = 0.012f;
constexpr float kLead = 0.14f;     // seconds: what the thumb and the smoothing lag behind a moving mark
constexpr float kArmour = 100;     // health from which an enemy is worth the heavier fire
constexpr float kLoyalty = 2;      // added to the urgency of the present mark
constexpr float kDistraction = 3;  // urgency lost for each view width of dragging

Vec3 CentreOf(Ref<SceneObject> part) { return part->GetComponent<Collider>()->WorldBounds().center; }

// Null when there is no collider at all; Reconsider passes over marks without a part.
Ref<SceneObject> FirstCollider(Ref<SceneObject> thing) {
    const auto collider = thing->GetComponentInChildren<Collider>();
    return collider ? collider->Object() : nullptr;
}

// A rigid body's own velocity comes first. Something without one moves only while its path script
// is enabled and in the Move state; otherwise the result is exactly kZero, which Survey compares
// against to call it still.
Vec3 VelocityOf(Ref<SceneObject> thing) {
    if (const auto body = thing->GetComponent<RigidBody>()) return body->Velocity();
    const auto walker = thing->GetComponent<EnemyFollowPathScript>();
    if (!walker || !walker->IsEnabled() || walker->state != EnemyFollowPathScript::States::Move) return kZero;
    return Normalized(walker->targetPosition - thing->Position()) * walker->movementSpeed;
}

float DamagePerSecond(const PaliskWeaponData& weapon) {
    constexpr float kReload = 1.6f;
    const float clip = float(weapon.sourceClipAmmo);
    // A clip has one gap fewer than it has shots. Five shots of 100 damage, 0.5 s apart, take 2 s
    // and a 1.6 s reload, about 139 a second.
    return weapon.damage * clip / (weapon.sourceRof * (clip - 1) + kReload);
}

bool IsStrike(const PaliskWeaponData& weapon) { return weapon.type == PaliskWeaponNames::Types::Special; }

}  // namespace

void ScriptedSniper::Play() {
    post = Snipers::Instance() ? Snipers::GetSniper(zAirConsole::instance->GetUser(phone.Device())) : nullptr;
    if (!post || !post->allowInput || !post->IsEnabled() || phone.View() != "GameDrag") return Rest();

    Time::CountDown(untilNextTap);
    // Done before the reaction timer is looked at, so a change of mark holds fire from this very
    // frame.
    if (Time::CountDown(untilLook)) Reconsider();
    if (!Time::CountDown(untilReaction)) return phone.Hold("fire", false);

    const bool markIsInView = mark.part && IsWellInside(post->camera->WorldToViewportPoint(CentreOf(mark.part)));
    const bool rightWeapon = HoldsTheRightWeapon();
    // CanHit judges by the wide view, so a good mark can lie outside the scope's narrow one. The
    // scope is closed first for that, for a wrong weapon and for having no mark; the branches
    // below then deal with the wide view.
    if (post->isInSnipeMode && (!markIsInView || !rightWeapon)) {
        Rest();
        Tap("scope");
    } else if (!mark.part) {
        Rest();
    } else if (!rightWeapon) {
        phone.Hold("fire", false);
        Tap("use");
    } else {
        Engage();
    }
}

std::vector<ScriptedSniper::Mark> ScriptedSniper::Survey() const {
    std::vector<Mark> marks;
    for (const Ref<EnemyScript>& enemy : Enemies::Ensure().allEnemies) {
        const Ref<SceneObject> thing = enemy->Object();
        const bool isStill = VelocityOf(thing) == kZero;
        const bool isArmoured = enemy->data->sourceHealth > kArmour;
        const bool isRunner = enemy->Record().weapon == EnemyCharacterData::Weapons::None && !isArmoured;
        // An unarmed, unarmoured enemy that stands still scores 6 + 3 + 2 = 11, and an armed one
        // on the move 6. Crates at 5 and intel at 1 start below every enemy.
        const float urgency = 6 + (isRunner ? 3 : 0) + (isStill ? 2 : 0) + (enemy->storedTarget != 0 ? 1 : 0);
        const Ref<SceneObject> body = thing->FindDeep("BodyCollider"), head = thing->FindDeep("HeadCollider");
        marks.push_back({thing, body ? body : FirstCollider(thing), urgency, isStill, isArmoured});
        // For those behind cover, and for the money when there is time.
        if (head && !isArmoured)
            marks.push_back(
                {thing, head, urgency + (isStill && Enemies::Ensure().allEnemies.size() < 3 ? 0.5f : -0.5f), isStill});
    }
    // A strike is kept for enemies, so crates and intel are not offered while one is in hand.
    if (IsStrike(*post->currentWeapon)) return marks;

    for (const Ref<CrateScript>& crate : Crates::Ensure().allCrates) {
        marks.push_back(
            {crate->Object(), FirstCollider(crate->Object()), 5, crate->state == CrateScript::States::Landed});
    }
    for (const Ref<DynamicScript>& prop : Dynamics::Ensure().AllDynamics) {
        if (prop && prop->active && prop->data.name == "EnemyIntel")
            marks.push_back({prop->Object(), prop->Object(), 1, true});
    }
    return marks;
}

bool ScriptedSniper::CanHit(const Mark& candidate) const {
    const Vec3 eye = post->spawnData.position, point = CentreOf(candidate.part);
    if (!IsWellInside(InWideView(*post, point))) return false;
    const int solid = Layers::Mask({"Default", "Dynamics"});
    // The ray starts one unit out from the eye, so that what is closer does not block it. The
    // first solid thing has to belong to the candidate, but may be another part of it than the one
    // aimed at.
    const RayHit first = Physics::Raycast(Ray(eye + Normalized(point - eye), point - eye), kInfinity, solid);
    return first && first.object->IsUnder(candidate.thing) && !Smoke::Hides(eye, point);
}

void ScriptedSniper::Reconsider() {
    untilLook = kLookInterval;
    // Measured in the wide view even when scoped, so that distances weigh the same in both.
    const Vec2 aim = InWideView(*post, post->targetPosition);
    Mark best;
    float bestScore = -kInfinity;
    for (const Mark& candidate : Survey()) {
        if (!candidate.part || !CanHit(candidate)) continue;
        // The present mark at urgency 6, right under the aim, scores 8. A rival at 9 half a view
        // width away scores 7.5 plus its random share, so it wins only with some luck.
        const float score = candidate.urgency + (candidate.thing == mark.thing ? kLoyalty : random.Value()) -
                            kDistraction * Distance(aim, InWideView(*post, CentreOf(candidate.part)));
        if (score <= bestScore) continue;
        bestScore = score;
        best = candidate;
    }
    // The body and head of one enemy share a thing, so moving between them costs no new reaction
    // time. Losing the mark altogether does count as a change.
    if (best.thing != mark.thing) {
        untilReaction = skill.reaction;
        aimError = random.InUnitCircle();
    }
    mark = best;
}

bool ScriptedSniper::HoldsTheRightWeapon() const {
    const SniperScript::Weapon& inHand = post->currentWeapon;
    // With no mark there is nothing to choose for, and a strike is used up before anything else is
    // picked.
    if (!mark.thing || IsStrike(*inHand)) return true;
    const SniperScript::Weapon &primary = post->weapons.at(0), &secondary = post->weapons.at(1);
    const bool secondaryIsBetter = mark.isArmoured && DamagePerSecond(*secondary) > DamagePerSecond(*primary);
    return inHand == (secondaryIsBetter ? secondary : primary);
}

void ScriptedSniper::Engage() {
    const PaliskWeaponData& weapon = *post->currentWeapon;
    // Less ammunition than at the last call means that a shot went off, so each shot gets an error
    // of its own.
    if (std::exchange(lastAmmo, weapon.clipAmmo) > weapon.clipAmmo) aimError = random.InUnitCircle();

    const bool scoped = post->isInSnipeMode;
    const Vec2 heights(post->camera->Aspect(), 1);
    // The division turns view heights into viewport fractions: at an aspect of 2, an error of
    // 0.016 heights is 0.008 of the width.
    const Vec2 error = aimError * skill.error * (scoped ? kScopedError : kWideError) / heights;
    // The error goes into every point it sees, so it fires when it believes it is on the mark. It
    // cancels out of the size below, which is a difference of two such points.
    const auto seenAt = [&](Vec3 point) { return Vec2(post->camera->WorldToViewportPoint(point)) + error; };
    const Vec3 centre = CentreOf(mark.part);
    thumb.Steer(*post, seenAt(centre + VelocityOf(mark.thing) * kLead));

    // A large mark needs less care.
    const Vec3 extents = mark.part->GetComponent<Collider>()->WorldBounds().extents;
    const float size = Distance(seenAt(centre), seenAt(centre + kUp * std::min(extents.x, extents.y)));
    const float miss = Length((seenAt(centre) - Vec2(post->viewportPosition)) * heights);
    // The size is half the mark's smaller side as seen. At 0.04 view heights it allows a miss of
    // 0.02; a distant mark falls back on the fixed tolerance.
    const float tolerance = std::max(size / 2, scoped ? kScopedTolerance : kWideTolerance);

    const bool wantsScope = IsStrike(weapon) || (mark.isStill && !mark.isArmoured && weapon.hasScope);
    if (wantsScope && !scoped && miss < 3 * tolerance) Tap("scope");
    // Tapping the scope starts the tap timer, so the first scoped shot waits until the view has
    // had time to open.
    phone.Hold("fire", miss < tolerance && (scoped || !wantsScope) && untilNextTap == 0);
}

void ScriptedSniper::Rest() {
    phone.Hold("fire", false);
    thumb.Lift();
}

void ScriptedSniper::Tap(std::string_view button) {
    // A tap that comes too soon is dropped, not queued; callers ask again on later frames while
    // they still need it.
    if (untilNextTap > 0) return;
    phone.Tap(button);
    untilNextTap = skill.reaction;
}

}  // namespace palisk
