/*
 * Implements the work on a single collider or body: collision tests, shape building, mass
 * properties and the exchange with Bullet's rigid body. A body's solid parts are weighed, then
 * assembled into a compound centred on its mass; BeginStep loads velocities and the object's pose
 * into the simulated body, and EndStep brings the result back. The compound only borrows its
 * parts' shapes, so it must be out of use before one of them is rebuilt.
 */
#include "engine/physics/internal/Proxies.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Physics.h"

namespace palisk {
namespace {

constexpr float kRestSpeed = 0.15f;  // metres per second under which a body may fall asleep
constexpr float kRestSpin = 0.25f;   // radians per second

/// 1 for each free axis, 0 for each frozen one.
Vec3 FreeAxes(Freeze constraints, Freeze xAxis) {
    // Dividing by the X flag moves its bit to the lowest place, with Y and Z expected in the next
    // two. Were that flag 8, constraints of 40 would give 5, binary 101: X and Z frozen, Y free.
    const int frozen = int(constraints) / int(xAxis);
    return {frozen & 1 ? 0 : 1, frozen & 2 ? 0 : 1, frozen & 4 ? 0 : 1};
}

bool IsSolid(const ColliderProxy* part) { return part->shape && !part->isTrigger; }

float Volume(const ColliderProxy& part) {
    // Of the bounding box, not the shape itself: a ball weighs as much as the cube around it.
    const Vec3 size = part.shape->bounds.Size();
    return size.x * size.y * size.z;
}

Vec3 CenterInBody(const ColliderProxy& part) {
    return part.positionInBody + part.rotationInBody * part.shape->bounds.center;
}

/// The diagonal of a part's inertia about the body's axes through `center`, per kilogram.
Vec3 InertiaInBody(const ColliderProxy& part, Vec3 center) {
    const Vec3 own = part.shape->UnitInertia();
    const glm::mat3 axes = glm::mat3_cast(part.rotationInBody);
    const Vec3 offset = CenterInBody(part) - center;
    // Squared axis components turn the part's own inertia into the body's axes, and the last term
    // shifts it to `center`: an offset of (3, 0, 0) adds 0 about X and 9 about Y and Z.
    return axes[0] * axes[0] * own.x + axes[1] * axes[1] * own.y + axes[2] * axes[2] * own.z +
           (LengthSquared(offset) - offset * offset);
}

}  // namespace

ColliderProxy::ColliderProxy(Collider& owner) : collider(owner), object(*owner.Object()) {}
ColliderProxy::~ColliderProxy() = default;

bool ColliderProxy::IsDynamic() const { return body && !isTrigger && !body->body.IsKinematic(); }

bool ColliderProxy::MayTouch(const ColliderProxy& other) const {
    // Equal bodies includes two nulls, so two colliders without a body never touch.
    return body != other.body && Physics::LayersCollide(layer, other.layer) &&
           std::ranges::find(ignored, other.id) == ignored.end();
}

bool ColliderProxy::Overlaps(const ColliderProxy& other) const {
    if (!bounds.Intersects(other.bounds)) return false;
    // The shape passed on must be convex. A pair with a trigger meets this, since BuildShape turns
    // a trigger's triangles into a hull.
    return other.shape->IsConvex() ? Overlaps(*other.shape->bullet, other.Pose())
                                   : other.Overlaps(*shape->bullet, Pose());
}

bool ColliderProxy::Overlaps(const btCollisionShape& convex, const btTransform& worldPose) const {
    return shape->Overlaps(convex, Pose().inverseTimes(worldPose));
}

bool ColliderProxy::Raycast(const Ray& ray, float maxDistance, RayHit& hit) const {
    const Quat toLocal = glm::conjugate(rotation);
    RayHit found;
    if (!shape->Raycast(toLocal * (ray.origin - position), toLocal * ray.direction, maxDistance, found)) return false;
    found.collider = &collider;
    found.object = &object;
    found.point = ray.PointAt(found.distance);
    found.normal = rotation * glm::normalize(found.normal);
    hit = found;
    return true;
}

Vec3 ColliderProxy::FurthestPoint(Vec3 direction) const {
    const auto& convex = static_cast<const btConvexShape&>(*shape->bullet);
    return position + rotation * FromBullet(convex.localGetSupportingVertex(ToBullet(Inverse(rotation) * direction)));
}

BodyProxy* ColliderProxy::FindBody() const {
    const Ref<RigidBody> nearest = object.GetComponentInParent<RigidBody>();
    return nearest ? BodyProxy::Of(*nearest) : nullptr;
}

void ColliderProxy::BuildShape() {
    ShapeRecipe recipe = collider.Recipe(scale);
    // Bullet's triangle meshes are for things that stand still, and FurthestPoint casts to a
    // convex shape. Refresh must have set scale, isTrigger and body before this.
    if (recipe.kind == ShapeRecipe::Kind::Triangles && (isTrigger || IsDynamic())) {
        recipe.kind = ShapeRecipe::Kind::Hull;
    }
    shape = Shape::Make(recipe);
    static std::uint64_t shapesBuilt = 0;
    // One counter serves all colliders, so PhysicsWorld::Overlap can tell a rebuilt shape from the
    // one before.
    shapeStamp = ++shapesBuilt;
    if (shape) shape->bullet->setUserPointer(this);
}

BodyProxy::BodyProxy(RigidBody& owner) : body(owner), object(*owner.Object()) {}
BodyProxy::~BodyProxy() = default;

// A body not yet assembled counts as awake, or the step would pass it over and never add it.
bool BodyProxy::IsAwake() const { return !body.isKinematic && (!simulated || simulated->isActive()); }

void BodyProxy::Wake() {
    if (simulated) simulated->activate(true);
}

void BodyProxy::Weigh() {
    if (std::exchange(isWeighed, true)) return;
    float volume = 0;
    Vec3 moment;
    innerRadius = kInfinity;
    for (const ColliderProxy* part : colliders) {
        if (!IsSolid(part)) continue;
        volume += Volume(*part);
        moment += CenterInBody(*part) * Volume(*part);
        const Vec3 half = part->shape->bounds.extents;
        innerRadius = std::min({innerRadius, half.x, half.y, half.z});
    }
    // Boxes of volume 1 and 3 centred at x = 0 and 4 balance at x = 3. Without volume the centre
    // falls back to the object's origin.
    naturalCenter = volume > 0 ? moment / volume : kZero;
    unitInertia = volume > 0 ? kZero : kOne;
    for (const ColliderProxy* part : colliders) {
        if (volume > 0 && IsSolid(part)) unitInertia += InertiaInBody(*part, naturalCenter) * (Volume(*part) / volume);
    }
}

void BodyProxy::Assemble() {
    // The simulation's frame sits at the centre of mass, so even a lone shape needs the offset that a compound gives.
    const Vec3 center = body.CenterOfMass();
    compound = std::make_unique<btCompoundShape>(false);
    for (const ColliderProxy* part : colliders) {
        if (!IsSolid(part)) continue;
        compound->addChildShape(ToBullet(part->positionInBody - center, part->rotationInBody),
                                part->shape->bullet.get());
    }
    simulated = std::make_unique<btRigidBody>(body.mass, nullptr, compound.get(), ToBullet(unitInertia * body.mass));
    simulated->setWorldTransform(ToBullet(body.WorldCenterOfMass(), object.Rotation()));
    // BeginStep adds gravity itself where useGravity is set; Bullet's on top would count twice.
    simulated->setFlags(BT_DISABLE_WORLD_GRAVITY);
    simulated->setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    simulated->setSleepingThresholds(kRestSpeed, kRestSpin);
}

void BodyProxy::BeginStep(float step, Vec3 gravity) {
    const Vec3 freeToMove = FreeAxes(body.constraints, Freeze::PositionX);
    const Vec3 freeToTurn = FreeAxes(body.constraints, Freeze::RotationX);
    body.velocity += (std::exchange(body.acceleration, kZero) + (body.useGravity ? gravity : kZero)) * step;
    // The clamp stops strong drag from reversing the motion: with a step of 0.02, drag 10 keeps
    // 0.8 of the speed and drag 60 none.
    body.velocity *= freeToMove * std::max(0.0f, 1 - body.drag * step);
    body.angularVelocity += std::exchange(body.angularAcceleration, kZero) * step;
    body.angularVelocity *= freeToTurn * std::max(0.0f, 1 - body.angularDrag * step);
    body.angularVelocity = ClampLength(body.angularVelocity, body.maxAngularVelocity);

    centerBeforeStep = body.WorldCenterOfMass();
    simulated->setLinearFactor(ToBullet(freeToMove));
    simulated->setAngularFactor(ToBullet(freeToTurn));
    simulated->setLinearVelocity(ToBullet(body.velocity));
    simulated->setAngularVelocity(ToBullet(body.angularVelocity));
    // Set after the velocities, because Bullet copies them into its interpolation state here.
    simulated->setCenterOfMassTransform(ToBullet(centerBeforeStep, object.Rotation()));
    isStepping = true;
}

void BodyProxy::EndStep(Vec3 center) {
    isStepping = true;  // also for a body that was woken during the step
    body.velocity = FromBullet(simulated->getLinearVelocity());
    body.angularVelocity = FromBullet(simulated->getAngularVelocity());
    // A fully frozen body rides along with its parent.
    if (body.constraints != Freeze::All) {
        const Quat rotation = Normalized(FromBullet(simulated->getOrientation()));
        // The simulation places the centre of mass, the scene the object's origin: a centre at
        // height 2 that lies 0.5 above the origin puts an upright object at 1.5.
        object.SetPose(center - rotation * body.chosenCenterOfMass.value_or(naturalCenter), rotation);
    }
    isStepping = false;
}

}  // namespace palisk
