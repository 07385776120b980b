/*
 * Checks a small waypoint path and its nodes against geometry worked out by hand. Corner builds
 * the bent path that both tests use: one queries it open and then closed into a loop, the other
 * takes its first node and tries who stands at it.
 */
#include "framework/waypoints/WaypointRootNodeScript.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

/// Ten metres forward, then ten to the right.
Ref<WaypointRootNodeScript> Corner() {
    const Ref<SceneObject> root = SceneObject::Create("Path");
    for (Vec3 position : {Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(10, 0, 10)}) {
        const Ref<SceneObject> node = SceneObject::Create("Node", root);
        node->SetPosition(position);
        node->AddComponent<WaypointNodeScript>();
    }
    return root->AddComponent<WaypointRootNodeScript>();
}

TEST(Waypoints, APathAnswersByPositionDistanceAndShare) {
    const auto root = Corner();
    WaypointPathData& path = *root->path;
    // The nearest point of the path lies 5 into the second segment, after the 10 of the first.
    EXPECT_FLOAT_EQ(path.GetProgress({5, 0, 13}), 15);
    EXPECT_EQ(path.GetClosestSegment({-1, 0, 11})->id, 1);
    EXPECT_EQ(path.GetSegmentFromDistance(10)->id, 0);
    EXPECT_FALSE(path.GetSegmentFromDistance(25) || path.GetSegmentFromDistance(-1));
    // The share is of the whole 20, so 0.75 is 15 along; a share past 1 stops at the end.
    EXPECT_TRUE(Near(path.GetPosition(0.75f), {5, 0, 10}));
    EXPECT_TRUE(Near(path.GetPosition(7), {10, 0, 10}));
    // Right of the first leg is +x, right of the second is -z: the corner moves one metre along
    // their diagonal.
    EXPECT_TRUE(Near(root->GetClonedPath(1)->segments[0]->endPosition, {0.7071f, 0, 9.2929f}));

    path.isLoop = true;
    // Once set up again as a loop, the path gains the leg back to the start, 14.142 long.
    root->Initialize();
    EXPECT_NEAR(path.length, 34.142f, 0.001f);
    const Vec3 onTheWayBack(5, 0, 5);
    EXPECT_EQ(path.GetClosestSegmentOptimized(0, onTheWayBack)->id, 2);
    EXPECT_EQ(path.GetNextSegment(0, onTheWayBack)->id, 0);
    path.reverse = true;
    EXPECT_EQ(path.GetNextSegment(0, onTheWayBack)->id, 2);
}

TEST(Waypoints, WalkersQueueBehindANodeOrSpreadOverItsSubNodes) {
    const Ref<WaypointNodeScript> node = Corner()->nodes[0];
    const Ref<SceneObject> first = SceneObject::Create("First");
    for (const auto& walker : {first, first, SceneObject::Create("Second")}) node->AddOccupier(walker);
    node->ClearOccupiers(SceneObject::Create("Stranger"));
    // First counts once though added twice, and the stranger's leaving changes nothing: two
    // walkers, one step back.
    EXPECT_TRUE(Near(node->GetPosition(), kBack));
    node->ClearOccupiers(first);
    EXPECT_TRUE(Near(node->GetPosition(), kZero));

    EXPECT_EQ(node->GetSubNode(), node);
    node->AddSubNode(kLeft);
    node->AddSubNode(kRight);
    EXPECT_TRUE(Near(node->GetSubNode()->GetPosition(), kRight));
    EXPECT_TRUE(Near(node->GetSubNode()->GetPosition(), kLeft));
}

}  // namespace
}  // namespace palisk::test
