/*
 * Casts rays and overlap shapes at colliders and compares the hits with distances, normals and
 * orders worked out by hand. No frame is run between a change to a collider and the query after
 * it, so each answer has to reflect the scene as it stands at the call. For a hilly mesh the
 * expected distance comes from a plain search over the triangles, which serves as the reference
 * for the engine's own.
 */
#include "engine/physics/PhysicsScene.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

TEST(PhysicsQueries, EveryShapeIsHitFromOutsideOnlyAndFollowsItsObject) {
    const Ref<CapsuleCollider> capsule = PlaceCollider<CapsuleCollider>(kZero);
    capsule->SetHeight(3);
    const Ref<MeshCollider> hull = PlaceMesh(Mesh::Cube());
    hull->SetConvex(true);
    const struct {
        Ref<Collider> collider;
        float halfHeight;
    } cases[] = {{PlaceCollider<BoxCollider>(kZero), 0.5f},
                 {PlaceCollider<SphereCollider>(kZero), 0.5f},
                 {capsule, 1.5f},
                 {hull, 0.5f},
                 {PlaceMesh(Mesh::Cube()), 0.5f}};

    Vec3 at;
    for (const auto& [collider, halfHeight] : cases) {
        SCOPED_TRACE(ClassNameOf(*collider));
        // The colliders not yet moved still share the origin, so this ray is tested against a
        // single collider instead of the scene.
        EXPECT_TRUE(Physics::Raycast(*collider, Ray(kUp * 9.0f, kDown)));
        // Sets the collider apart from the rest, so that the scene queries below can meet no
        // other.
        at += Vec3(0, 20, 20);
        collider->Object()->SetPose(at, Euler(0, 0, 90));  // its height now lies along x
        collider->Object()->SetLocalScale(kOne * 2.0f);

        const RayHit end = Physics::Raycast(Ray(at + kRight * 500.0f, kLeft));
        EXPECT_EQ(end.collider, collider);
        // The scale of 2 doubles the half height: the capsule's 1.5 becomes 3, and the ray stops
        // after 497 m.
        EXPECT_NEAR(end.distance, 500 - 2 * halfHeight, 1e-2f);
        EXPECT_TRUE(Near(end.normal, kRight));
        EXPECT_TRUE(Near(Physics::SegmentCast(at + kBack * 5.0f, at).point, at + kBack));
        // The surface is 4 m away, 5 less the scaled half width of 1, just beyond the reach of
        // 3.9.
        EXPECT_FALSE(Physics::Raycast(Ray(at + kBack * 5.0f, kForward), 3.9f));
        // A ray that starts inside finds nothing on its way out.
        EXPECT_FALSE(Physics::Raycast(Ray(at, kForward)));
        EXPECT_TRUE(Near(collider->ClosestPoint(at + kBack * 5.0f), at + kBack, 0.01f));
        EXPECT_EQ(Physics::OverlapSphere(at + kBack * 2.0f, 1.1f).size(), 1u);
        // The centre is 1.41 m from the nearest edge of a cube and 1.83 m from the round shapes,
        // both beyond 1.3, while the bounding boxes overlap.
        EXPECT_EQ(Physics::OverlapSphere(at + Vec3(0, 2, 2), 1.3f).size(), 0u) << "only their boxes overlap";
    }
}

TEST(PhysicsQueries, SeeEveryChangeAtOnce) {
    // Some ways act on the collider or its object and others on the parent, so changes must reach
    // the query through the hierarchy too.
    const std::pair<const char*, void (*)(Collider&)> waysToVanish[] = {
        {"moved", [](Collider& it) { it.Object()->Parent()->Translate(kRight * 3.0f); }},
        {"disabled", [](Collider& it) { it.SetEnabled(false); }},
        {"deactivated", [](Collider& it) { it.Object()->Parent()->SetActive(false); }},
        {"scaled away", [](Collider& it) { it.Object()->Parent()->SetLocalScale(kZero); }},
        {"trigger", [](Collider& it) { it.SetTrigger(true); }},
        {"masked", [](Collider& it) { it.Object()->SetLayer(Layers::kIgnoreRaycast); }},
        {"destroyed", [](Collider& it) { it.Object()->DestroyNow(); }},
    };
    for (const auto& [name, change] : waysToVanish) {
        const Ref<Collider> box = PlaceCollider<BoxCollider>(kForward * 5.0f, kOne, SceneObject::Create("Parent"));
        EXPECT_EQ(Physics::Raycast(Ray(kZero, kForward)).object, box->Object()) << name;
        change(*box);
        EXPECT_FALSE(Physics::Raycast(Ray(kZero, kForward))) << name;
    }
}

TEST(PhysicsQueries, AMeshGivesTriangleAndSecondUvAndHidesItsBack) {
    PlaceMesh(GridMesh(4), kZero, {2, 1, 2});
    const RayHit hit = Physics::Raycast(Ray({-3.5f, 1, 2.5f}, kDown));
    // Unscaled, the point is (-1.75, 1.25), a quarter of the way into column 0 and row 3 of a grid
    // of 4. That is cell 3 * 4 + 0 = 12, whose first triangle is 24, and the second UV is 0.25 / 4
    // and 3.25 / 4.
    EXPECT_EQ(hit.triangle, 24);
    EXPECT_TRUE(Near(Vec3(hit.SecondUv(), 0), {0.0625f, 0.8125f, 0}));

    EXPECT_FALSE(Physics::SegmentCast(kDown, kUp));
    Physics::SetQueriesHitBackFaces(true);
    // Once back faces count, the normal is turned to face the ray and does not follow the upward
    // front of the mesh.
    EXPECT_TRUE(Near(Physics::SegmentCast(kDown, kUp).normal, kDown));
    // The switch applies to queries in general, so it is put back for the tests that follow.
    Physics::SetQueriesHitBackFaces(false);
}

/// The nearest front face along the ray, found by trying every triangle.
float NearestByHand(const Mesh& mesh, const Ray& ray, float reach) {
    float nearest = kInfinity;
    const std::vector<std::uint32_t> corners = mesh.Triangles();
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        const Vec3 a = mesh.positions[corners[i]], b = mesh.positions[corners[i + 1]],
                   c = mesh.positions[corners[i + 2]];
        // The normal is not unit length; its length cancels in the distance, and the tests below
        // need its sign alone.
        const Vec3 normal = Cross(b - a, c - a);
        // Skips faces seen from behind and also those parallel to the ray, which would make the
        // division below one by zero.
        if (Dot(normal, ray.direction) >= 0) continue;
        const float distance = Dot(a - ray.origin, normal) / Dot(ray.direction, normal);
        const Vec3 at = ray.PointAt(distance);
        // The point is inside when it lies on the inner side of the three edges. Zero counts as
        // inside, so a ray through a shared edge is not lost between two triangles.
        const bool inside = Dot(Cross(b - a, at - a), normal) >= 0 && Dot(Cross(c - b, at - b), normal) >= 0 &&
                            Dot(Cross(a - c, at - c), normal) >= 0;
        if (inside && distance >= 0 && distance <= reach) nearest = std::min(nearest, distance);
    }
    return nearest;
}

TEST(PhysicsQueries, AMeshIsHitWhereItsNearestTriangleLiesForShortAndLongRays) {
    // Hills of many small triangles, so that the tree is deep and most of its boxes lie off any one ray.
    const std::shared_ptr<Mesh> hills = GridMesh(48);
    for (Vec3& corner : hills->positions) corner.y = 2 * std::sin(corner.x * 0.7f) * std::cos(corner.z * 0.45f);
    // The heights were changed after GridMesh had committed the mesh, so it is committed again
    // before a collider uses it.
    hills->Commit();
    PlaceMesh(hills);

    // Under the first three rays the flat triangle is 0.3 * 1.288 = 0.387 high, 2.613 below the
    // start, so they must miss. The reach of 2.6 would touch the smooth hill at 2.585, but not the
    // triangle.
    const struct {
        Vec3 from, direction;
        float reach;
    } rays[] = {
        {{0.3f, 3, 0.2f}, kDown, 0.8f},
        {{0.3f, 3, 0.2f}, kDown, 2.6f},
        {{0.3f, 3, 0.2f}, kDown, 2.57f},
        {{-17.1f, 4, 11.6f}, kDown, 9},
        {{-23.9f, 5, -23.9f}, kDown, 9},
        {{23.9f, 5, 23.9f}, kDown, 9},
        {{-30, 0.5f, 0.1f}, kRight, 60},
        {{5, 1, -30}, kForward, 60},
        {{-20, 6, -20}, {1, -0.3f, 1}, 40},
        {{10, 0, 3}, {-0.2f, 1, 0.1f}, 2},
        {{3.3f, 2.5f, 7.7f}, {0.4f, -1, -0.2f}, 3},
    };
    for (const auto& [from, direction, reach] : rays) {
        const Ray ray(from, direction);
        SCOPED_TRACE(fmt::format("from {} {} {} over {}", from.x, from.y, from.z, reach));
        const float expected = NearestByHand(*hills, ray, reach);
        const RayHit hit = Physics::Raycast(ray, reach);
        // Infinity from the search stands for a miss, so hit and miss must agree before distances
        // are compared.
        ASSERT_EQ(bool(hit), expected < kInfinity);
        if (hit) {
            EXPECT_NEAR(hit.distance, expected, 1e-3f);
        }
    }
}

TEST(PhysicsQueries, ListsAreOrderedMaskedAndCutToTheBuffer) {
    std::vector<Ref<Collider>> row;
    // The row is built from far to near, so the order of creation is the reverse of the order
    // along the ray.
    for (int i = 0; i < 100; ++i) row.push_back(PlaceCollider<SphereCollider>({0, 0, 200 - 2.0f * i}));
    row[99]->Object()->SetLayer(12);

    // The sphere at z = 2 is masked out. Those at 4 and 6 begin at 3.5 and 5.5, and the next
    // begins at 7.5, beyond the reach of 7.
    const std::vector<RayHit> hits = Physics::RaycastAll(Ray(kZero, kForward), 7, ~Layers::Bit(12));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, row[98]);
    EXPECT_EQ(hits[1].collider, row[97]);

    std::array<Ref<Collider>, 8> slots;
    // The yaw lays the long side along the row, where far more than 8 spheres overlap; the result
    // is the number written, not the number found.
    EXPECT_EQ(Physics::OverlapBox({0, 0, 100}, {200, 1, 1}, Euler(0, 90, 0), slots), 8);
    EXPECT_EQ(slots[7], row[7]);
    // Unturned, the box lies across the row and meets the sphere at z = 100 alone.
    EXPECT_EQ(Physics::OverlapBox({0, 0, 100}, {200, 1, 1}, kNoRotation, slots), 1);
    EXPECT_EQ(Physics::OverlapSphere(kZero, 50, slots, Layers::Bit(12)), 1);
}

}  // namespace
}  // namespace palisk::test
