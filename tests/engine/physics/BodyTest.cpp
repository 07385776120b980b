/*
 * Drops, pushes and slides bodies in small scenes and checks their motion and the contact and
 * trigger reports they cause. The scenes come from the shared placing helpers, and a Witness
 * component on an object records what that object is told. Most expected numbers follow from a
 * step of 1/60 s, so a change of step length would shift them.
 */
#include "engine/physics/PhysicsScene.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

// Records the reports its object receives, in order, so that a test can compare the whole sequence
// of passages with one string.
struct Witness : Component, IContactListener, ITriggerListener {
    std::vector<Contact> begun;
    std::string passages;
    // Starts as a function that does nothing, because calling an empty std::function throws.
    std::function<void()> reaction = [] {};

    // The contact is stored before the reaction runs, since a reaction may hide or destroy the
    // object that holds this witness.
    void OnContactBegin(const Contact& contact) override { begun.push_back(contact), reaction(); }
    void OnTriggerEnter(Ref<Collider>) override { passages += "in "; }
    void OnTriggerExit(Ref<Collider>) override { passages += "out "; }
};

// Minimum lets the zero friction win over the other collider's, and Maximum lets this restitution
// win over a lower one, so the ground needs no material of its own.
std::shared_ptr<PhysicsMaterial> Slippery(float restitution = 0) {
    const auto material = std::make_shared<PhysicsMaterial>();
    material->friction = 0;
    material->frictionCombine = PhysicsMaterial::Combine::Minimum;
    material->restitution = restitution;
    material->restitutionCombine = PhysicsMaterial::Combine::Maximum;
    return material;
}

TEST(PhysicsBodies, ForcesWorkInTheCallThatAddsTheBodyAndLastOneStep) {
    // A 6 m cube of 10 kg has an inertia of 60.
    const struct {
        ForceMode mode;
        float speed, spin;
    } cases[] = {{ForceMode::Force, 0.1f, 1 / 60.0f},
                 {ForceMode::Acceleration, 1, 1},
                 {ForceMode::Impulse, 6, 1},
                 {ForceMode::VelocityChange, 60, 60}};
    // Force and Acceleration are multiplied by the step, Impulse and VelocityChange are not; Force
    // and Impulse are divided by mass or inertia. A force of 60 gives 60 / 10 / 60 = 0.1 m/s, an
    // impulse of 60 gives 60 / 10 = 6.
    for (const auto& [mode, speed, spin] : cases) {
        const Ref<RigidBody> body = PlaceBody(kZero, kOne * 6.0f);
        body->useGravity = false;
        body->angularDrag = 0;
        // Without this a limit on spin could cut the 60 rad/s of the last case.
        body->maxAngularVelocity = kInfinity;
        body->SetMass(10);
        // The yaw makes local forward point right, so the speed expected along x shows that the
        // force already uses the rotation set just before.
        body->Object()->SetEulerAngles({0, 90, 0});
        body->AddLocalForce(kForward * 60.0f, mode);
        body->AddTorque(kUp * 60.0f, mode);
        // Five frames give the result of one step, which shows that the force does not act again.
        RunFrames(5);
        EXPECT_TRUE(Near(body->Velocity(), kRight * speed));
        EXPECT_TRUE(Near(body->AngularVelocity(), kUp * spin));
        body->Object()->DestroyNow();
    }
}

TEST(PhysicsBodies, TurnAboutTheirCentreOfMassAndKeepToFreeAxes) {
    const Ref<RigidBody> body = PlaceBody(kZero);
    body->SetCenterOfMass({0, 0, 2});
    body->SetConstraints(Freeze::PositionX | Freeze::PositionZ | Freeze::RotationX);
    // The point lies (0, 1, 1) from the centre of mass, so the impulse of 1/6 gives a turning
    // impulse of (0, 1/6, -1/6). With the inertia of 1/6 of a 1 m cube of 1 kg, that is a spin of
    // (0, 1, -1).
    body->AddForceAtPoint(kRight / 6.0f, {0, 1, 3}, ForceMode::Impulse);
    // Drops the spin about z and adds one about the frozen x axis, which must have no effect, so
    // the turn about y is what remains.
    body->SetAngularVelocity(body->AngularVelocity() * Vec3(1, 1, 0) + kRight);
    RunSeconds(1);
    // Sixty steps that add gravity to the speed before moving fall 9.81 * 61 / 120 = 4.99 m,
    // slightly more than the 4.9 m of the smooth formula.
    EXPECT_TRUE(Near(body->WorldCenterOfMass(), {0, -4.99f, 2}, 0.01f));
    // One radian is 57.3 degrees; drag takes the rest.
    EXPECT_TRUE(Near(body->Object()->EulerAngles(), {0, 55.9f, 0}, 0.2f));
}

TEST(PhysicsBodies, LandReportOnceRestAndFallWhenTheGroundGoes) {
    const Ref<Collider> ground = PlaceMesh(GridMesh(10));
    const Ref<SceneObject> crate = SceneObject::Create("Crate");
    crate->SetPosition(kUp * 5.5f);
    const Ref<RigidBody> body = crate->AddComponent<RigidBody>();
    const Ref<Collider> box = PlaceCollider<BoxCollider>(kZero, kOne, crate);
    const Ref<Witness> falling = crate->AddComponent<Witness>();
    const Ref<Witness> lying = ground->Object()->AddComponent<Witness>();

    ASSERT_TRUE(RunUntil([&] { return !falling->begun.empty(); }));
    EXPECT_EQ(falling->begun[0].object, ground->Object());
    EXPECT_TRUE(Near(falling->begun[0].points[0].normal, kUp));
    ASSERT_EQ(lying->begun.size(), 1u);
    EXPECT_EQ(lying->begun[0].collider, box);
    EXPECT_EQ(lying->begun[0].body, body);
    for (const Contact& contact : {falling->begun[0], lying->begun[0]}) {
        // The box falls 5 m before its underside lands, which gives about 9.9 m/s. The product is
        // positive on both sides, so normal and relative velocity are turned round together for
        // the other receiver.
        EXPECT_NEAR(Dot(contact.points[0].normal, contact.relativeVelocity), 10, 0.5f);
    }

    ASSERT_TRUE(RunUntil([&] { return body->IsSleeping(); }, 8));
    EXPECT_NEAR(crate->Position().y, 0.5f, 0.03f);
    const std::size_t reports = falling->begun.size();
    // Waking a body that still lies on the ground must not count as a new contact.
    body->WakeUp();
    RunSeconds(3);
    EXPECT_EQ(falling->begun.size(), reports);

    ground->SetEnabled(false);
    RunSeconds(1);
    // One second of free fall takes the crate from 0.5 to about -4.4.
    EXPECT_LT(crate->Position().y, -4);
}

TEST(PhysicsBodies, AHullSlidesOverMeshEdgesWithoutAKick) {
    PlaceMesh(GridMesh(100));
    const Ref<MeshCollider> hull = PlaceMesh(Mesh::Cube(), {-45, 0.5f, 0.3f}, {2, 1, 2});
    hull->material = Slippery();
    const Ref<RigidBody> body = hull->Object()->AddComponent<RigidBody>();
    RunSeconds(0.4f);
    body->SetVelocity({40, 0, 9});
    // At 40 m/s the hull crosses 80 m of 1 m cells, from -45 to 35, and stays on the 100 m grid.
    // Without friction, a change of velocity would come from catching on an edge.
    RunSeconds(2);
    EXPECT_TRUE(Near(body->Velocity(), {40, 0, 9}, 0.3f));
    EXPECT_NEAR(hull->Object()->Position().y, 0.5f, 0.05f);
}

TEST(PhysicsBodies, AHullThatStrikesFlatOnIsNotSentSpinning) {
    PlaceMesh(GridMesh(10));
    const Ref<RigidBody> body =
        PlaceMesh(Mesh::Cube(), {0.3f, 4, 0.1f}, {2, 1, 4})->Object()->AddComponent<RigidBody>();
    body->continuous = true;
    body->SetVelocity(kDown * 60.0f);
    // At 1 m a frame the underside, 3.5 m up, strikes in the fourth frame. The remaining frames
    // leave time for a wrong spin to show.
    RunFrames(6);
    EXPECT_LT(Length(body->AngularVelocity()), 0.5f);
    EXPECT_LT(Length(body->Velocity()), 1);
}

TEST(PhysicsBodies, AFastBodyBouncesOffThinGroundUnlessTheyPassThrough) {
    using Change = void (*)(Ref<Collider> ball, Ref<Collider> ground);
    const std::tuple<const char*, bool, Change> cases[] = {
        {"continuous", true, [](Ref<Collider>, Ref<Collider>) {}},
        {"ignored", false, [](Ref<Collider> ball, Ref<Collider> ground) { Physics::IgnoreCollision(ball, ground); }},
        {"layers", false, [](Ref<Collider> ball, Ref<Collider>) { ball->Object()->SetLayer(7); }},
        {"trigger", false, [](Ref<Collider> ball, Ref<Collider>) { ball->SetTrigger(true); }},
    };
    // Layer 7 is cut off from the default layer here, before the case that moves the ball to it.
    Physics::SetLayersCollide(Layers::kDefault, 7, false);
    const Ref<Collider> ground = PlaceMesh(GridMesh(4));
    for (const auto& [name, bounces, change] : cases) {
        for (float height : {5.0f, 4.05f}) {  // from the second, a plain step lands right on the ground
            const Ref<RigidBody> body = PlaceBody<SphereCollider>({0.3f, height, 0.2f}, kOne * 0.3f);
            body->GetComponent<Collider>()->material = Slippery(0.5f);
            body->useGravity = false;
            body->continuous = true;
            // The ball moves 2 m a frame but is 0.3 m across, so from 5 m plain steps would go
            // from 1 to -1 and miss the ground.
            body->SetVelocity(kDown * 120.0f);
            change(body->GetComponent<Collider>(), ground);
            RunFrames(10);
            // With gravity off, the speed is either half of 120 turned upwards or the untouched
            // -120.
            EXPECT_NEAR(body->Velocity().y, bounces ? 60 : -120, 2) << name;
            body->Object()->DestroyNow();
        }
    }
}

TEST(PhysicsBodies, TriggersNeedABodyOnOneSideAndReportToBoth) {
    const Ref<Collider> zone = PlaceCollider<SphereCollider>(kLeft * 5.0f);
    zone->SetTrigger(true);
    const Ref<Witness> zoneSide = zone->Object()->AddComponent<Witness>();
    PlaceCollider<BoxCollider>(kLeft * 3.0f);
    const Ref<RigidBody> body = PlaceBody(kZero);
    body->SetKinematic(true);
    const Ref<Witness> bodySide = body->Object()->AddComponent<Witness>();

    // The zone travels from -5 to 5. It first passes the box at -3, which has no body and must
    // cause no report, then the kinematic body at 0.
    for (int i = 0; i < 40; ++i) {
        zone->Object()->Translate(kRight * 0.25f);
        RunFrames(1);
    }
    EXPECT_EQ(zoneSide->passages, "in out ");
    // The nearest edge of the box is (0.45, 0.45) from the centre of the sphere, or 0.64 m, beyond
    // the radius of 0.5, although the bounding boxes overlap by 0.05.
    body->Object()->SetPosition(zone->Object()->Position() + Vec3(0.95f, 0.95f, 0));
    RunFrames(2);
    EXPECT_EQ(bodySide->passages, "in out ") << "only their boxes overlap";
    body->Object()->SetPosition(zone->Object()->Position());
    RunFrames(2);
    body->Object()->SetActive(false);
    RunFrames(2);
    EXPECT_EQ(zoneSide->passages, "in out in out ");
    // The side that was deactivated is not told of the exit, while the zone is.
    EXPECT_EQ(bodySide->passages, "in out in ");
}

TEST(PhysicsBodies, ATriggerAtRestSeesTheMeshUnderItMoveOrChange) {
    const Ref<MeshCollider> ground = PlaceMesh(GridMesh(8));
    // The sphere reaches down to -0.2 and so cuts the ground plane; it stays put throughout, and
    // each change is made to the ground.
    const Ref<Collider> caltrop = PlaceCollider<SphereCollider>({3, 0.3f, 0});
    caltrop->SetTrigger(true);
    caltrop->Object()->AddComponent<RigidBody>()->SetKinematic(true);
    const Ref<Witness> witness = caltrop->Object()->AddComponent<Witness>();

    // The sphere sits at x = 3 on a ground that reaches to 4. Scaled by 0.1 the ground ends at
    // 0.4, and the one-cell mesh ends at 0.5, so both leave the sphere outside.
    const struct {
        const char* name;
        std::function<void()> change;
        const char* passage;
    } steps[] = {
        {"lies still", [] {}, "in "},
        {"sinks away", [&] { ground->Object()->SetPosition(kDown); }, "out "},
        {"comes back", [&] { ground->Object()->SetPosition(kZero); }, "in "},
        {"is narrowed away", [&] { ground->Object()->SetLocalScale(Vec3(0.1f, 1, 1)); }, "out "},
        {"is restored", [&] { ground->Object()->SetLocalScale(kOne); }, "in "},
        {"loses its mesh", [&] { ground->SetSharedMesh(GridMesh(1)); }, "out "},
    };
    std::string expected;
    for (const auto& [name, change, passage] : steps) {
        SCOPED_TRACE(name);
        change();
        RunFrames(3);
        // The expected text grows with each step, so a report too many in any earlier step also
        // fails the later ones.
        EXPECT_EQ(witness->passages, expected += passage);
    }
}

TEST(PhysicsBodies, AHandlerMayHideOrDestroyItsObject) {
    // The two boxes meet at x = 0 and the bomb comes down across both, so one landing can touch
    // two colliders. The handler must still run once, whether it hides or destroys its object.
    PlaceCollider<BoxCollider>({-0.5f, -0.5f, 0});
    PlaceCollider<BoxCollider>({0.5f, -0.5f, 0});
    for (bool destroy : {false, true}) {
        const Ref<SceneObject> bomb = PlaceBody(kUp)->Object();
        int bursts = 0;
        bomb->AddComponent<Witness>()->reaction = [&] {
            ++bursts;
            destroy ? bomb->DestroyNow() : bomb->SetActive(false);
        };
        RunSeconds(1);
        EXPECT_EQ(bursts, 1);
    }
}

TEST(PhysicsBodies, AHeapFallsTheSameWayTwice) {
    const auto topple = [] {
        // The reset and the seed come before anything is placed, so that both runs start alike and
        // draw the same random positions.
        Frame::Reset();
        Random::Seed(5);
        PlaceMesh(GridMesh(30));
        std::vector<Ref<RigidBody>> heap;
        for (int i = 0; i < 40; ++i) {
            heap.push_back(PlaceBody(Random::InUnitSphere() + kUp * (2 + 1.5f * i)));
            heap.back()->AddExplosionForce(1, kZero, 0, 2, ForceMode::Impulse);
        }
        RunSeconds(6);
        std::vector<float> places;
        for (const Ref<RigidBody>& body : heap) places.push_back(body->Object()->Position().x);
        return places;
    };
    const std::vector<float> first = topple();
    // The floats are compared exactly, since in a heap a tiny difference soon grows into another
    // outcome.
    EXPECT_EQ(topple(), first);
}

}  // namespace
}  // namespace palisk::test
