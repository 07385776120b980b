/*
 * Measures the longest time that a living enemy spends out of sight of all standing posts. A frame
 * handler calls Sample every fifteenth frame, which asks Cover what hides each enemy and opens or
 * closes a spell in the watched list. End closes a spell and keeps it if it beats the longest so
 * far. Finish closes those still open, so it has to run before Longest or Report is read. Lengths
 * are counted in frames and turned into seconds at 60 a second.
 */
#include "playtest/sniper/SightWatch.h"

#include "engine/physics/Physics.h"
#include "framework/flow/Challenges.h"
#include "playtest/Playtest.h"
#include "playtest/sniper/Smoke.h"
#include "playtest/sniper/WideView.h"
#include "sniper/enemies/EnemyScript.h"
#include "sniper/mission/PaliskChallengeBattleData.h"
#include "sniper/posts/SniperScript.h"
#include "sniper/waves/Spawners.h"

namespace palisk {

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kFramesBetweenLooks = 15;
constexpr float kEyeRoom = 0.5f;  // metres: the eye's own collider, if any, is behind this

// What the eye passes: colliders that are never drawn, or too small and brief to hide a figure.
int UnseenLayers() {
    static const int mask = Layers::Mask({"Ignore Raycast", "UI", "Weapons", "Debris", "Projectiles", "Effects",
                                          "InvisibleWalls", "Gibs", "PickUps", "Waypoints"});
    return mask;
}

bool IsStanding(const SniperScript& post) {
    return post.active && post.IsEnabled() && post.camera && post.currentWeapon && post.data && post.data->health > 0;
}

bool IsLiving(const EnemyScript& enemy) {
    return enemy.data && enemy.data->health > 0 && enemy.state != EnemyStates::Die;
}

std::string Place(Vec3 point) { return fmt::format("({:.0f}, {:.0f}, {:.0f})", point.x, point.y, point.z); }

/// Empty when a post that a player holds sees the enemy; otherwise what hides it from the nearest of them.
std::string Cover(const EnemyScript& enemy) {
    const Ref<SceneObject> thing = enemy.Object();
    std::vector<Vec3> marks;
    // Body and head are tested separately, so an enemy with only its head above a wall still
    // counts as seen.
    for (const char* part : {"BodyCollider", "HeadCollider"})
        if (const Ref<SceneObject> found = thing->FindDeep(part))
            marks.push_back(found->GetComponent<Collider>()->WorldBounds().center);
    if (marks.empty()) marks.push_back(thing->GetComponentInChildren<Collider>()->WorldBounds().center);

    std::string nearest;
    float nearestDistance = kInfinity;
    // Keeps the reason that goes with the shortest distance, whichever post or mark it came from.
    const auto block = [&](std::string what, float distance) {
        if (distance < nearestDistance) nearestDistance = distance, nearest = std::move(what);
    };
    for (const Ref<SniperScript>& post : Snipers::Ensure().allSnipers) {
        if (!post || !IsStanding(*post)) continue;
        const Vec3 eye = post->spawnData.position;
        for (const Vec3 mark : marks) {
            const float distance = Distance(eye, mark);
            if (!IsWellInside(InWideView(*post, mark))) {
                block("outside the wide view", distance);
                continue;
            }
            std::string wall;
            // The distance ends the ray at the mark, so things behind the enemy do not count. One
            // hit that passes the filter below is enough to block the view, and it gives the cover
            // its name.
            for (const RayHit& hit : Physics::RaycastAll(Ray(eye, mark - eye), distance, ~UnseenLayers())) {
                // The enemy's own colliders and those of other characters are passed over: a
                // figure in front is not cover.
                if (hit.distance < kEyeRoom || hit.object->IsUnder(thing) ||
                    hit.object->GetComponentInParent<CharacterScript>())
                    continue;
                wall = hit.object->Path() + " at " + Place(hit.point);
                break;
            }
            if (!wall.empty()) {
                block(wall, distance);
                continue;
            }
            if (Smoke::Hides(eye, mark)) {
                block("smoke", distance);
                continue;
            }
            // One clear line from one post settles it, whatever the others found.
            return {};
        }
    }
    // An empty result means seen, so having no standing post needs a word of its own; the enemy
    // then counts as hidden.
    return nearest.empty() ? "no post" : nearest;
}

}  // namespace

SightWatch::SightWatch(Playtest& test) {
    test.OnFrame.Add(this, [this] {
        if (++frame % kFramesBetweenLooks == 0) Sample();
    });
}

void SightWatch::Sample() {
    std::vector<Ref<EnemyScript>> living;
    for (const Ref<EnemyScript>& enemy : Enemies::Ensure().allEnemies)
        if (enemy && IsLiving(*enemy)) living.push_back(enemy);

    // The dead and the gone end their spells where they were last.
    for (Watched& each : watched)
        if (each.hidden && std::ranges::find(living, each.enemy) == living.end()) End(each);
    std::erase_if(watched, [&](const Watched& each) { return std::ranges::find(living, each.enemy) == living.end(); });

    for (const Ref<EnemyScript>& enemy : living) {
        auto found = std::ranges::find(watched, enemy, &Watched::enemy);
        // Described once, at its first sample, while it is still close to where it appeared; later
        // its nearest spawner could be another.
        if (found == watched.end()) found = watched.insert(watched.end(), {enemy, Describe(*enemy)});
        Watched& each = *found;
        each.at = enemy->Object()->Position();
        std::string cover = Cover(*enemy);
        if (cover.empty()) {
            if (each.hidden) End(each);
            continue;
        }
        // Only the first hidden sample sets the start. Hidden at frames 30 and 45 and seen at 60
        // makes a spell of 30 frames, or 0.5 s; one hidden sample between two clear ones makes
        // 0.25 s.
        if (!std::exchange(each.hidden, true)) {
            each.since = frame;
            each.from = each.at;
        }
        // Replaced at each hidden sample, so the report names the last cover of the spell, not the
        // first.
        each.cover = std::move(cover);
    }
}

std::string SightWatch::Describe(const EnemyScript& enemy) const {
    std::string kind = enemy.Object()->name;
    if (kind.starts_with("Enemy")) kind.erase(0, 5);
    // Together with the line above, a name such as EnemyScout_3 becomes Scout.
    if (const auto cut = kind.find('_'); cut != std::string::npos) kind.erase(cut);

    // An enemy is born on its spawner.
    std::string from = "?";
    float nearest = kInfinity;
    for (const Ref<SceneObject>& root : SceneObject::Roots()) {
        for (const Ref<SpawnTargetScript>& spawner : root->GetComponentsInChildren<SpawnTargetScript>()) {
            const float distance = Distance(spawner->Object()->Position(), enemy.Object()->Position());
            if (distance < nearest) nearest = distance, from = spawner->Object()->name;
        }
    }
    const auto mission = Challenges::GetCurrentDataAs<PaliskChallengeBattleData>();
    return fmt::format("{} from {} in wave {}", kind, from, mission ? mission->waveData.count : 0);
}

void SightWatch::End(Watched& each) {
    each.hidden = false;
    const float seconds = float(frame - each.since) / kFramesPerSecond;
    // A later spell of the same length does not replace the earlier one, and a spell that began on
    // this very frame has length zero and is not recorded.
    if (seconds > longest.seconds) longest = {seconds, each.name, each.from, each.at, each.cover};
}

void SightWatch::Finish() {
    for (Watched& each : watched)
        if (each.hidden) End(each);
    // The longest spell outlives the list, so it can still be reported.
    watched.clear();
}

std::string SightWatch::Report(std::string_view mission) const {
    // Exactly zero is the starting value, so it means that no spell was recorded. Enemies are
    // looked at every quarter of a second, and a shorter gap between two looks does not show.
    if (longest.seconds == 0) return fmt::format("{}: every enemy was always in sight", mission);
    return fmt::format("{}: longest out of sight {:.2f} s, {}, from {} to {}, behind {}", mission, longest.seconds,
                       longest.enemy, Place(longest.from), Place(longest.to), longest.cover);
}

}  // namespace palisk
