/*
 * Implements the nodes of the scene tree: creating, cloning, finding, reparenting and posing them,
 * and looking up their components. World does the linking, and changes of parent or activity end
 * with World::Settle, once the object is in its final place. Poses are lazy: setters reduce to
 * local values and mark the subtree stale through InvalidatePose, and getters recompute through
 * RefreshPose, parents first. This rests on one invariant: whatever lies below a stale object is
 * stale too. Searches by name, tag or component mostly share the depth-first Walk.
 */
#include "engine/core/SceneObject.h"

#include <stdexcept>

#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace palisk {
namespace {

/// An axis scaled to nothing has no way back, so it gives 0.
Vec3 Unscaled(Vec3 v, Vec3 scale) {
    // For example, (4, 6, 5) with scale (2, 0, 5) gives (2, 0, 1).
    for (int axis = 0; axis < 3; ++axis) v[axis] = scale[axis] == 0 ? 0 : v[axis] / scale[axis];
    return v;
}

/// Visits a tree depth-first until `visit` gives true, and returns the object at which it did.
template <class Visit>
SceneObject* Walk(const SceneObject& object, Search search, const Visit& visit) {
    // An inactive object hides its whole subtree from an Active search, not just itself.
    if (search == Search::Active && !object.IsActive()) return nullptr;
    if (visit(const_cast<SceneObject&>(object))) return const_cast<SceneObject*>(&object);
    // The count is read again on each turn, so no iterator is left dangling if a visit changes the
    // children.
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (SceneObject* found = Walk(*object.Child(i), search, visit)) return found;
    }
    return nullptr;
}

template <class Visit>
SceneObject* WalkScene(Search search, const Visit& visit) {
    for (const SceneObject* root : World::Roots()) {
        if (SceneObject* found = Walk(*root, search, visit)) return found;
    }
    return nullptr;
}

Ref<SceneObject> Enter(SceneObject& object, Ref<SceneObject> parent) {
    // Taken before Settle, so that if the object is destroyed meanwhile the caller gets an empty
    // Ref and not a dangling pointer.
    const Ref<SceneObject> handle = &object;
    World::Link(object, parent.Get());
    World::Settle({&object});
    return handle;
}

}  // namespace

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    return Enter(World::NewDetached(std::move(name), nullptr), parent);
}

Ref<SceneObject> SceneObject::Clone(Ref<SceneObject> newParent) const {
    return Enter(World::CloneDetached(*this), newParent);
}

Ref<SceneObject> SceneObject::Clone(Vec3 position, Quat rotation, Ref<SceneObject> newParent) const {
    SceneObject& clone = World::CloneDetached(*this);
    // Linked before posing, because SetPose converts world values through the parent, and posed
    // before Enter, so that the clone is in place when it is settled.
    World::Link(clone, newParent.Get());
    clone.SetPose(position, rotation);
    return Enter(clone, newParent);
}

Ref<SceneObject> SceneObject::FindInScene(std::string_view name, Search search) {
    const std::size_t slash = name.find('/');
    Ref<SceneObject> found;
    WalkScene(search, [&](SceneObject& object) {
        // The first step may match at any depth: for "Arm/Hand" each object named "Arm" is tried,
        // and Find looks for "Hand" below it. If one has none, the walk goes on to the next.
        if (object.name != name.substr(0, slash)) return false;
        found = slash == name.npos ? Ref(&object) : object.Find(name.substr(slash + 1));
        // Walk has only checked the object with the first name, and Find ignores activity, so the
        // end of the path is checked here. An inactive "Hand" under an active "Arm" does not end
        // the search.
        if (found && search == Search::Active && !found->active) found = nullptr;
        return bool(found);
    });
    return found;
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    return WalkScene(Search::Active, [&](SceneObject& object) { return object.tag == tag; });
}

std::vector<Ref<SceneObject>> SceneObject::Roots() { return {World::Roots().begin(), World::Roots().end()}; }

// Walks the entire scene on each call, inactive objects included, so it is not for use in inner
// loops.
int SceneObject::Count() {
    int count = 0;
    WalkScene(Search::All, [&](SceneObject&) { return ++count, false; });
    return count;
}

void SceneObject::Destroy() { World::Doom(*this); }
void SceneObject::DestroyNow() { World::Destroy(std::vector{this}); }
void SceneObject::KeepAcrossScenes() { Root()->persistent = true; }
// Only the topmost object's `inScene` decides; a child answers for the tree it hangs in.
bool SceneObject::IsTemplate() const { return parent ? parent->IsTemplate() : !inScene; }

void SceneObject::DestroyAfter(float seconds) {
    Scheduler::Schedule(this, seconds, [this] { Destroy(); });
}

void SceneObject::SetLayer(int newLayer) {
    // Checked before anything is stored, so a throw leaves the old layer in place. Children keep
    // their own layers.
    if (newLayer < 0 || newLayer >= Layers::kCount) throw std::out_of_range(fmt::format("no layer {}", newLayer));
    if (std::exchange(layer, newLayer) == newLayer) return;
    for (Component* component : components) {
        if (component->IsRunning()) component->OnLayerChanged();
    }
}

void SceneObject::SetActive(bool on) {
    // Only the object's own switch is stored here; `active`, which the searches read, is not
    // touched directly.
    if (std::exchange(activeSelf, on) != on) World::Settle({this});
}

Ref<SceneObject> SceneObject::Root() const { return parent ? parent->Root() : const_cast<SceneObject*>(this); }

void SceneObject::SetParent(Ref<SceneObject> newParent, bool keepWorldPose) {
    if (newParent.Get() == parent || dying) return;
    // IsUnder counts an object as under itself, so this refuses the object itself as well as its
    // descendants, either of which would close a loop.
    if (newParent && newParent->IsUnder(this)) throw std::logic_error(Path() + " cannot go under itself");

    // Read before Link, since afterwards these getters go through the new parent.
    const Vec3 position = Position(), scale = WorldScale();
    const Quat rotation = Rotation();
    World::Link(*this, newParent.Get());
    if (keepWorldPose) {
        SetPose(position, rotation);
        const Vec3 ownScale = localScale;
        // With its own scale at one, WorldScale shows what the new parents contribute. A world
        // scale of 6 under an inherited 2 gives a local scale of 3. If an inherited axis is 0 no
        // local scale can restore the old one, so the object's own is kept.
        SetLocalScale(kOne);
        const Vec3 inherited = WorldScale();
        SetLocalScale(inherited.x * inherited.y * inherited.z == 0 ? ownScale : scale / inherited);
    }
    // Comes after the pose is restored, so components see the final one in OnReparented.
    Walk(*this, Search::Active, [](SceneObject& object) {
        for (Component* component : object.components) {
            if (component->IsRunning()) component->OnReparented();
        }
        return false;
    });
    World::Settle({this});
}

Ref<SceneObject> SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw std::out_of_range(fmt::format("{} has no child {}", Path(), index));
    return children[index];
}

// A copy, so the caller may reparent or destroy children while going through it.
std::vector<Ref<SceneObject>> SceneObject::Children() const { return {children.begin(), children.end()}; }

std::vector<Ref<SceneObject>> SceneObject::Subtree(Search search) const {
    std::vector<Ref<SceneObject>> found;
    Walk(*this, search, [&](SceneObject& object) { return found.push_back(&object), false; });
    return found;
}

// Takes one step of the path and leaves the rest to the object it reaches. Inactive objects are
// found too.
Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const auto rest = [&](const SceneObject* next) -> Ref<SceneObject> {
        return next && slash != path.npos ? next->Find(path.substr(slash + 1)) : const_cast<SceneObject*>(next);
    };
    if (step == ".") return rest(this);
    // At a root there is no parent, so the result is empty.
    if (step == "..") return rest(parent);
    for (const SceneObject* child : children) {
        if (child->name != step) continue;
        // Siblings may share a name: if the first "Arm" has no "Hand", the next "Arm" is tried.
        if (const Ref<SceneObject> found = rest(child)) return found;
    }
    return {};
}

Ref<SceneObject> SceneObject::Require(std::string_view path) const {
    const Ref<SceneObject> found = Find(path);
    if (!found) throw std::out_of_range(fmt::format("{} has no child \"{}\"", Path(), path));
    return found;
}

// The object itself is tested first, so it can be its own result.
Ref<SceneObject> SceneObject::FindDeep(std::string_view wanted) const {
    return Walk(*this, Search::All, [&](SceneObject& object) { return object.name == wanted; });
}

bool SceneObject::IsUnder(Ref<SceneObject> ancestor) const {
    return this == ancestor.Get() || (parent && parent->IsUnder(ancestor));
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = parent ? parent->children : World::Roots();
    return int(std::ranges::find(siblings, this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    // Roots have no parent list to reorder, so for them this does nothing.
    if (!parent) return;
    auto& siblings = parent->children;
    // Removed first, so the index counts among the other siblings: moving A to 2 in A B C D gives
    // B C A D. An index too large puts it last.
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + Clamp(index, 0, int(siblings.size())), this);
}

std::string SceneObject::Path() const { return parent ? parent->Path() + "/" + name : name; }

void SceneObject::InvalidatePose() {
    // Everything below is stale already, so several changes between two reads cost a single walk
    // down.
    if (poseStale) return;
    // Set before OnMoved is called, so a component that reads this pose there gets the new one.
    poseStale = true;
    ++poseVersion;
    if (watched) {
        for (Component* component : components) {
            if (component->IsRunning()) component->OnMoved();
        }
    }
    for (SceneObject* child : children) child->InvalidatePose();
}

void SceneObject::RefreshPose() const {
    if (!poseStale) return;
    worldMatrix = Compose(localPosition, localRotation, localScale);
    worldRotation = localRotation;
    if (parent) {
        // WorldMatrix refreshes the parent, which is why the next line can read its
        // `worldRotation` directly. Swapping the two lines could use an old rotation.
        worldMatrix = parent->WorldMatrix() * worldMatrix;
        worldRotation = parent->worldRotation * localRotation;
    }
    poseStale = false;
}

void SceneObject::SetLocalPosition(Vec3 position) {
    if (std::exchange(localPosition, position) != position) InvalidatePose();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    if (rotation == localRotation) return;
    localRotation = Normalized(rotation);
    InvalidatePose();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    if (std::exchange(localScale, scale) != scale) InvalidatePose();
}

void SceneObject::SetLocalPose(Vec3 position, Quat rotation) {
    SetLocalPosition(position);
    SetLocalRotation(rotation);
}

const Mat4& SceneObject::WorldMatrix() const { return RefreshPose(), worldMatrix; }
Vec3 SceneObject::Position() const { return WorldMatrix()[3]; }
Quat SceneObject::Rotation() const { return RefreshPose(), worldRotation; }
// Refreshing first is essential: while the pose is stale, InvalidatePose returns early and does
// not count up, so a caller comparing versions would miss the next change.
std::uint32_t SceneObject::PoseVersion() const { return RefreshPose(), poseVersion; }

Vec3 SceneObject::WorldScale() const {
    if (!parent) return localScale;
    const Vec3 inherited = parent->WorldScale();
    // Under a uniform scale rotation makes no difference, so the scales simply multiply.
    if (inherited.x == inherited.y && inherited.y == inherited.z) return localScale * inherited;
    const Mat4& matrix = WorldMatrix();
    // Otherwise each matrix axis is measured along the object's own direction. Under a parent
    // scaled (2, 1, 1), an unscaled child turned 90 degrees about y gives (1, 1, 2). A dot
    // product, unlike a length, keeps the sign of a mirrored axis.
    return {Dot(Vec3(matrix[0]), Right()), Dot(Vec3(matrix[1]), Up()), Dot(Vec3(matrix[2]), Forward())};
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    rotation = Normalized(rotation);
    // The world rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? Inverse(parent->Rotation()) * rotation : rotation);
}

void SceneObject::SetPose(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// The offset is along the object's own axes but in world units, since TransformDirection does not
// scale.
void SceneObject::Translate(Vec3 offset) { SetPosition(Position() + TransformDirection(offset)); }
void SceneObject::Rotate(Vec3 degrees) { SetLocalRotation(localRotation * Euler(degrees)); }
// Multiplying on the left turns about the world's axes; Rotate multiplies on the right and turns
// about the object's own.
void SceneObject::RotateInWorld(Vec3 degrees) { SetRotation(Euler(degrees) * Rotation()); }

void SceneObject::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    // An object at (3, 0, 0) turned 180 degrees about y around (1, 0, 0) lands at (-1, 0, 0), and
    // its orientation turns with it.
    SetPose(point + turn * (Position() - point), turn * Rotation());
}

void SceneObject::LookAt(Vec3 point, Vec3 up) {
    const Vec3 direction = Normalized(point - Position());
    // A zero direction cannot be faced, so the rotation then stays as it is.
    if (direction != kZero) SetRotation(LookRotation(direction, up));
}

Vec3 SceneObject::TransformPoint(Vec3 local) const { return WorldMatrix() * Vec4(local, 1); }
Vec3 SceneObject::TransformDirection(Vec3 local) const { return Rotation() * local; }
Vec3 SceneObject::InverseTransformDirection(Vec3 world) const { return Inverse(Rotation()) * world; }

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    // Undoes position, rotation and scale in the reverse order of Compose, after the parents have
    // undone theirs. With position (1, 0, 0) and scale 2, world (5, 0, 0) becomes (2, 0, 0).
    // Inverting the matrix instead would fail on a zero scale.
    return Unscaled(Inverse(localRotation) * (inParent - localPosition), localScale);
}

void SceneObject::Adopt(Component* component) {
    component->attachedTo = this;
    components.push_back(component);
    World::Settle(*component);
}

Ref<Component> SceneObject::AddComponent(std::string_view className) {
    const Type* type = FindClass(className);
    // An unknown name, a class that cannot be created and one that is no component all give an
    // empty Ref, not an exception.
    if (!type || !type->create || !type->IsA(TypeOf<Component>())) return {};
    return &World::AddComponent(*this, *type);
}

Ref<Component> SceneObject::GetComponent(std::string_view className) const {
    const Type* type = FindClass(className);
    for (Component* component : components) {
        // Compares the component's most derived class, so the name of a base class finds it too.
        if (type && ClassType(typeid(*component)).IsA(*type)) return component;
    }
    return {};
}

// Own components come first, then the ancestors from the nearest up, or the children depth-first.
// The matcher's null means no match; its pointer is returned untouched, so the caller must know
// its type.
void* SceneObject::First(Matcher match, Scope scope) const {
    if (scope == Scope::ActiveBelow && !active) return nullptr;
    for (Component* component : components) {
        if (void* found = match(component)) return found;
    }
    if (scope == Scope::Self) return nullptr;
    if (scope == Scope::Ancestors) return parent ? parent->First(match, scope) : nullptr;
    for (const SceneObject* child : children) {
        if (void* found = child->First(match, scope)) return found;
    }
    return nullptr;
}

std::vector<void*> SceneObject::All(Matcher match, Scope scope) const {
    std::vector<void*> found;
    Walk(*this, scope == Scope::ActiveBelow ? Search::Active : Search::All, [&](SceneObject& object) {
        for (Component* component : object.components) {
            if (void* each = match(component)) found.push_back(each);
        }
        // Returning true ends the walk at the first object, which confines Scope::Self to this
        // one.
        return scope == Scope::Self;
    });
    return found;
}

std::vector<void*> SceneObject::AllInScene(Matcher match, Scope scope) {
    std::vector<void*> found;
    for (const SceneObject* root : World::Roots()) {
        const std::vector<void*> below = root->All(match, scope);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

}  // namespace palisk
