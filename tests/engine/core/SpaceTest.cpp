/*
 * Checks the conventions that rotations, the scene hierarchy and curves keep, by comparing small
 * hand-worked poses and values with what the engine returns.
 */
#include "engine/core/Curve.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

TEST(Space, IsLeftHandedWithRollThenPitchThenYaw) {
    EXPECT_TRUE(Near(Euler(0, 90, 0) * kForward, kRight));
    EXPECT_TRUE(Near(Euler(90, 0, 0) * kForward, kDown));
    // Roll takes right to up, pitch takes up to forward, and yaw takes forward back to right; the
    // reverse order would end at left.
    EXPECT_TRUE(Near(Euler(90, 90, 90) * kRight, kRight));
    // At a pitch of 90 or 270 roll and yaw turn about the same axis, so those cases keep roll at 0
    // to have one answer.
    for (const Vec3 angles : {Vec3(10, 20, 30), Vec3(350, 200, 181), Vec3(90, 45, 0), Vec3(270, 300, 0), kZero}) {
        EXPECT_TRUE(Near(ToEuler(Euler(angles)), angles, 0.01f));
    }
}

TEST(Space, LookRotationTakesAnyDirections) {
    for (const Vec3 forward : {kUp, kDown, kBack, Normalized(Vec3(1, 2, 3))}) {
        for (const Vec3 up : {kUp, kZero, forward}) EXPECT_TRUE(Near(LookRotation(forward, up) * kForward, forward));
    }
    EXPECT_EQ(LookRotation(kZero), kNoRotation);
}

TEST(Space, ChildrenFollowAndReparentingKeepsTheWorldPose) {
    const auto parent = SceneObject::Create("parent"), child = SceneObject::Create("child", parent);
    child->SetLocalPosition({0, 0, 1});
    const auto version = child->PoseVersion();
    // The yaw turns the child's local z into world x and the scale doubles it: 5 + 2 * 1 = 7.
    parent->SetLocalPose({5, 0, 0}, Euler(0, 90, 0));
    parent->SetLocalScale(Vec3(2));
    EXPECT_NE(child->PoseVersion(), version);
    EXPECT_TRUE(Near(child->Position(), {7, 0, 0}));

    const auto other = SceneObject::Create("other");
    other->SetLocalScale({1, 2, 4});
    child->SetParent(other);
    EXPECT_TRUE(Near(child->Position(), {7, 0, 0}));
    EXPECT_TRUE(Near(child->Forward(), kRight));
    EXPECT_TRUE(Near(child->WorldScale(), Vec3(2)));
    // The child already hangs under this object, so the call would close a loop.
    EXPECT_THROW(other->SetParent(child), std::logic_error);
}

TEST(Curves, HoldTheirEndsExactlyAndNeverOvershoot) {
    const Curve curve = Curve::Through({{0, 0}, {0.1f, 1}, {0.9f, 1}, {1, 0.3f}});
    EXPECT_EQ(curve.Evaluate(7), 0.3f);
    for (float time = 0; time < 1; time += 0.01f) EXPECT_LE(curve.Evaluate(time), 1.000001f);
    EXPECT_NEAR(Curve::Linear(0, 2, 1, 4).Evaluate(0.25f), 2.5f, 1e-6f);
}

}  // namespace
}  // namespace palisk::test
