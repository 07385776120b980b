/*
 * Gives each enabled collider a proxy in the physics world and notes there whatever alters its
 * shape or pose. Bounds and closest points call Sync first, so that they reflect the noted
 * changes. The setters go through Reshape, which does nothing while the collider is disabled, as
 * OnEnable makes a new proxy anyway. Recipe describes the shape for a given scale.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace palisk {

REGISTER_CLASS(Collider, Component, isTrigger, material);
REGISTER_CLASS(BoxCollider, Collider, center, size);
REGISTER_CLASS(SphereCollider, Collider, center, radius);
REGISTER_CLASS(CapsuleCollider, Collider, center, radius, height, axis);
REGISTER_CLASS(MeshCollider, Collider, mesh, convex);

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() {
    WatchPose();
    proxy = std::make_unique<ColliderProxy>(*this);
    PhysicsWorld::Get().Add(*proxy);
}

void Collider::OnDisable() {
    // The world was handed a reference to the proxy, so it must let go before the proxy is
    // destroyed.
    PhysicsWorld::Get().Remove(*proxy);
    proxy.reset();
}

void Collider::OnMoved() {
    if (proxy) PhysicsWorld::Get().NoteMove(*proxy);
}

void Collider::OnLayerChanged() { Reshape(); }
// A new parent may bring another body, since Body searches up the hierarchy.
void Collider::OnReparented() { Reshape(); }

void Collider::Reshape() {
    if (proxy) PhysicsWorld::Get().NoteChange(*proxy);
}

void Collider::SetTrigger(bool on) {
    isTrigger = on;
    Reshape();
}

Ref<RigidBody> Collider::Body() const {
    // While a rebuild is pending the proxy may still name the former body, so the hierarchy is
    // asked instead.
    if (proxy && !proxy->needsRebuild) return proxy->body ? &proxy->body->body : nullptr;
    return Object()->GetComponentInParent<RigidBody>();
}

Bounds Collider::WorldBounds() const {
    PhysicsWorld::Get().Sync();
    // Without a proxy or a shape, the bounds are a point at the object's position.
    return proxy && proxy->shape ? proxy->bounds : Bounds{Object()->Position(), kZero};
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    PhysicsWorld::Get().Sync();
    if (!proxy || !proxy->shape) return Object()->Position();
    // The shape answers in its own space, so the point goes through the inverse pose and the
    // result comes back. The pose has no scale, which the recipe has already taken in.
    const Vec3 local = Inverse(proxy->rotation) * (point - proxy->position);
    return proxy->position + proxy->rotation * proxy->shape->ClosestPoint(local);
}

std::shared_ptr<Mesh> Collider::DrawnMesh() const {
    const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>();
    return renderer ? renderer->SharedMesh() : nullptr;
}

Bounds Collider::DrawnBounds() const {
    const std::shared_ptr<Mesh> mesh = DrawnMesh();
    // Half extents, so an object without a mesh counts as a cube of side 1.
    return mesh ? mesh->LocalBounds() : Bounds{kZero, kOne / 2.0f};
}

void BoxCollider::OnCreate() {
    // A size of zero asks for a fit to the drawn mesh; a centre already set is kept as an offset
    // from the mesh's own.
    if (size != kZero) return;
    center += DrawnBounds().center;
    size = DrawnBounds().Size();
}

void BoxCollider::SetCenter(Vec3 local) {
    center = local;
    Reshape();
}

void BoxCollider::SetSize(Vec3 local) {
    size = local;
    Reshape();
}

ShapeRecipe BoxCollider::Recipe(Vec3 scale) const {
    // Mirroring makes a scale negative, which may move the centre but not the size: 2 at a scale
    // of -3 gives a half size of 3.
    return {.kind = ShapeRecipe::Kind::Box, .center = center * scale, .halfSize = glm::abs(size * scale) / 2.0f};
}

void SphereCollider::OnCreate() {
    if (radius > 0) return;
    const Bounds drawn = DrawnBounds();
    center += drawn.center;
    radius = std::max({drawn.extents.x, drawn.extents.y, drawn.extents.z});
}

void SphereCollider::SetCenter(Vec3 local) {
    center = local;
    Reshape();
}

void SphereCollider::SetRadius(float local) {
    radius = local;
    Reshape();
}

ShapeRecipe SphereCollider::Recipe(Vec3 scale) const {
    const Vec3 grown = glm::abs(scale * radius);
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 1) becomes 1.
    return {.kind = ShapeRecipe::Kind::Sphere,
            .center = center * scale,
            .halfSize = Vec3(std::max({grown.x, grown.y, grown.z}))};
}

void CapsuleCollider::OnCreate() {
    if (radius > 0) return;
    const Bounds drawn = DrawnBounds();
    center += drawn.center;
    radius = std::max(drawn.extents.x, drawn.extents.z);
    height = drawn.Size().y;
}

void CapsuleCollider::SetCenter(Vec3 local) {
    center = local;
    Reshape();
}

void CapsuleCollider::SetRadius(float local) {
    radius = local;
    Reshape();
}

void CapsuleCollider::SetHeight(float local) {
    height = local;
    Reshape();
}

void CapsuleCollider::SetAxis(Axis along) {
    axis = along;
    Reshape();
}

ShapeRecipe CapsuleCollider::Recipe(Vec3 scale) const {
    const int along = int(axis);
    const Vec3 stretch = glm::abs(scale);
    // The radius follows the larger scale of the two axes across: for axis 1 those are 2 and 0.
    Vec3 halfSize(radius * std::max(stretch[(along + 1) % 3], stretch[(along + 2) % 3]));
    // The height includes the caps, so its half never falls below the radius: radius 1 with height
    // 1, unscaled, is a sphere of half size 1.
    halfSize[along] = std::max(halfSize[along], height * stretch[along] / 2);
    return {.kind = ShapeRecipe::Kind::Capsule, .center = center * scale, .halfSize = halfSize};
}

void MeshCollider::OnCreate() {
    if (!mesh) mesh = DrawnMesh();
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> newMesh) {
    mesh = std::move(newMesh);
    Reshape();
}

void MeshCollider::SetConvex(bool on) {
    convex = on;
    Reshape();
}

ShapeRecipe MeshCollider::Recipe(Vec3 scale) const {
    // The scale travels with the mesh here instead of being worked into the sizes.
    return {.kind = convex ? ShapeRecipe::Kind::Hull : ShapeRecipe::Kind::Triangles, .mesh = mesh, .scale = scale};
}

}  // namespace palisk
