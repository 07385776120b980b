#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/Scenes.h"
#include "engine/physics/Physics.h"
#include "framework/waypoints/WaypointRootNodeScript.h"
#include "sniper/mission/PaliskChallengeData.h"
#include "support/GameFixture.h"

namespace palisk {
namespace {

constexpr int kMissions = 10;
constexpr int kPosts = 4;
constexpr float kChest = 2.2f;  // metres above the feet
// Tangents of the unscoped view's half angles, less a margin for the overlay.
constexpr Vec2 kHalfView{0.48f, 0.25f};

std::string Describe(Ref<SceneObject> object) {
    const Vec3 at = object->Position();
    return fmt::format("{} at {:.0f},{:.0f},{:.0f}", object->name, at.x, at.y, at.z);
}

/// What is in the way, or nothing.
std::string Obstacle(Vec3 from, Vec3 to) {
    const RayHit hit = Physics::SegmentCast(from, to, Layers::Bit(0));
    return hit ? fmt::format("{} at {:.0f},{:.0f},{:.0f}", hit.object->name, hit.point.x, hit.point.y, hit.point.z)
               : "";
}

/// The numbers of the posts that cannot aim at a point.
std::string BlindPosts(Vec3 point) {
    std::string blind;
    for (int n = 1; n <= kPosts; ++n) {
        const Ref<SceneObject> eye = SceneObject::FindInScene(fmt::format("Sniper{}_Camera", n));
        const Vec3 seen = eye->InverseTransformPoint(point);
        const bool inView = std::abs(seen.x) < kHalfView.x * seen.z && std::abs(seen.y) < kHalfView.y * seen.z;
        if (!inView || !Obstacle(eye->Position(), point).empty()) blind += std::to_string(n);
    }
    return blind;
}

class MissionScene : public testing::TestWithParam<int> {};

// The wide view never turns, so an enemy that stops where a post cannot see him would leave its player helpless.
TEST_P(MissionScene, ShowsEveryPostWhatItMustShoot) {
    test::BootManagers();
    const auto mission = Resources::Load<PaliskChallengeData>(fmt::format("Mission{}", GetParam()));
    ASSERT_TRUE(mission && Scenes::LoadNow(mission->scene));
    for (const WavePlan& wave : mission->wavePlans) {
        for (const SpawnOrder& order : wave) EXPECT_TRUE(SceneObject::FindInScene(order.from)) << order.from;
    }

    // The target can hide an enemy as well as any wall.
    const Ref<SceneObject> anchor = SceneObject::FindInScene("Target_001");
    const Vec3 target = anchor->Position();
    Resources::LoadTemplate("Prefabs/Palisk/Targets/" + mission->targetPrefab)
        ->Clone(target, anchor->Rotation() * Euler({-90, 180, 0}));

    for (const auto& route : SceneObject::FindComponentsInScene<WaypointRootNodeScript>()) {
        const Ref<WaypointNodeScript> end = route->nodes.back();
        if (route->Object()->name.starts_with("Rush")) {
            EXPECT_LT(glm::distance(end->Object()->Position(), target), 7) << Describe(end->Object());
        } else {
            for (size_t i = 0; i < std::max<size_t>(end->subNodes.size(), 1); ++i) {
                const Ref<SceneObject> place = end->GetSubNode()->Object();
                EXPECT_EQ(BlindPosts(place->Position() + kUp * kChest), "") << Describe(place);
            }
        }
        // The first stretch may lead out of a building.
        for (size_t i = 4; i < route->nodes.size(); ++i) {
            const Ref<SceneObject> from = route->nodes[i - 1]->Object(), to = route->nodes[i]->Object();
            EXPECT_EQ(Obstacle(from->Position() + kUp * kChest, to->Position() + kUp * kChest), "") << Describe(to);
        }
    }
    for (const Ref<SceneObject>& drop : SceneObject::FindInScene("Crates")->Children())
        EXPECT_EQ(BlindPosts(drop->Position() + kUp), "") << Describe(drop);
    for (const Ref<SceneObject>& intel : SceneObject::FindInScene("EnemyIntels")->Children())
        EXPECT_LE(BlindPosts(intel->Position() + kUp).size(), 1u) << Describe(intel);
}

INSTANTIATE_TEST_SUITE_P(Campaign, MissionScene, testing::Range(1, kMissions + 1));

}  // namespace
}  // namespace palisk
