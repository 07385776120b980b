// A named node of the scene, with a pose, children and components.
//
// An object is active when its own flag and all its ancestors' flags are set. Activation runs hooks inside the call,
// parents before children; setting a flag to the value it has does nothing. Destroy waits for the end of the frame, and
// until then the object works and can be found as before. Searches go depth-first in child order; component look-ups
// match base classes and interfaces too, include disabled components, and give the first added.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Ref.h"

namespace palisk {

class Component;
struct Type;

/// Whether a search also enters inactive objects.
enum class Search { Active, All };

class SceneObject final : public Tracked {
public:
    /// A new active object at its parent's origin.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = {});
    /// The first object in the scene with this name, or at this slash path from such an object.
    static Ref<SceneObject> FindInScene(std::string_view name, Search search = Search::Active);
    static Ref<SceneObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<SceneObject>> Roots();
    /// Live objects, templates not counted.
    static int Count();

    /// A copy of this object or template with all below it, under the same name and with the same local pose.
    /// Reflected fields are copied, and references that point inside the original point inside the copy.
    Ref<SceneObject> Clone(Ref<SceneObject> newParent = {}) const;
    /// The same, placed in the world before any hook runs.
    Ref<SceneObject> Clone(Vec3 position, Quat rotation, Ref<SceneObject> newParent = {}) const;

    void Destroy();
    /// Counts game time.
    void DestroyAfter(float seconds);
    /// Handles die inside the call; the memory stays until the end of the frame, so a running hook can finish.
    void DestroyNow();
    bool IsPendingDestruction() const { return doomed; }
    /// Lets this object's root, and whatever is under it at the time, outlive scene loads.
    void KeepAcrossScenes();
    /// Templates are trees outside the scene: never active, only there to be cloned.
    bool IsTemplate() const;

    std::string name;
    std::string tag;
    bool isStatic = false;  // promises never to move, so it may be batched

    int Layer() const { return layer; }
    void SetLayer(int newLayer);

    void SetActive(bool on);
    /// The object's own flag.
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActive() const { return active; }

    // Hierarchy

    Ref<SceneObject> Parent() const { return parent; }
    Ref<SceneObject> Root() const;
    /// An empty parent makes it a root. Unless told otherwise the world pose and scale are kept.
    void SetParent(Ref<SceneObject> newParent, bool keepWorldPose = true);
    int ChildCount() const { return int(children.size()); }
    /// Throws when out of range.
    Ref<SceneObject> Child(int index) const;
    /// A snapshot, safe to walk while children come and go.
    std::vector<Ref<SceneObject>> Children() const;
    /// This object and everything below it.
    std::vector<Ref<SceneObject>> Subtree(Search search = Search::All) const;
    /// By slash path ("Status/Icon", "../Lamp", "."), inactive objects included; empty when missing.
    Ref<SceneObject> Find(std::string_view path) const;
    /// The same, but throws with the path when it is missing: for children that the data must have.
    Ref<SceneObject> Require(std::string_view path) const;
    /// The first with this name at any depth, this object and inactive ones included.
    Ref<SceneObject> FindDeep(std::string_view wanted) const;
    /// True for the object itself too.
    bool IsUnder(Ref<SceneObject> ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// "Root/Child/This"
    std::string Path() const;

    // Pose. "Local" is relative to the parent; the rest is in the world.

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalEuler() const { return ToEuler(localRotation); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
    void SetLocalScale(Vec3 scale);
    void SetLocalPose(Vec3 position, Quat rotation);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    /// Exact unless a turned child hangs under an unevenly scaled parent.
    Vec3 WorldScale() const;
    const Mat4& WorldMatrix() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
    void SetPose(Vec3 position, Quat rotation);

    Vec3 Right() const { return TransformDirection(kRight); }
    Vec3 Up() const { return TransformDirection(kUp); }
    Vec3 Forward() const { return TransformDirection(kForward); }

    /// Moves along the object's own axes, unscaled.
    void Translate(Vec3 offset);
    /// Turns about the object's own axes.
    void Rotate(Vec3 degrees);
    void RotateInWorld(Vec3 degrees);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    /// Keeps the rotation when the point is the object's own position.
    void LookAt(Vec3 point, Vec3 up = kUp);

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Turned only.
    Vec3 TransformDirection(Vec3 local) const;
    Vec3 InverseTransformDirection(Vec3 world) const;

    /// Changes whenever the world pose may have: compare it to skip work for objects that stood still.
    std::uint32_t PoseVersion() const;

    // Components

    /// Runs the component's OnCreate and OnEnable at once if the object is active.
    template <class T>
    Ref<T> AddComponent() {
        T* component = new T();
        Ref<T> added = component;
        Adopt(component);
        return added;
    }
    /// Empty when no component class has that name.
    Ref<Component> AddComponent(std::string_view className);

    template <class T>
    Ref<T> GetComponent() const {
        return static_cast<T*>(First(&Match<T>, Scope::Self));
    }
    Ref<Component> GetComponent(std::string_view className) const;
    template <class T>
    Ref<T> GetOrAddComponent() {
        Ref<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }
    /// This object first. With Search::Active an inactive object gives nothing.
    template <class T>
    Ref<T> GetComponentInChildren(Search search = Search::Active) const {
        return static_cast<T*>(First(&Match<T>, Below(search)));
    }
    /// This object first, then its ancestors, active or not.
    template <class T>
    Ref<T> GetComponentInParent() const {
        return static_cast<T*>(First(&Match<T>, Scope::Ancestors));
    }
    template <class T = Component>
    std::vector<Ref<T>> GetComponents() const {
        return Typed<T>(All(&Match<T>, Scope::Self));
    }
    template <class T = Component>
    std::vector<Ref<T>> GetComponentsInChildren(Search search = Search::Active) const {
        return Typed<T>(All(&Match<T>, Below(search)));
    }
    template <class T>
    static std::vector<Ref<T>> FindComponentsInScene(Search search = Search::Active) {
        return Typed<T>(AllInScene(&Match<T>, Below(search)));
    }
    template <class T>
    static Ref<T> FindComponentInScene(Search search = Search::Active) {
        const std::vector<void*> found = AllInScene(&Match<T>, Below(search));
        return static_cast<T*>(found.empty() ? nullptr : found.front());
    }

private:
    friend class Component;
    friend class World;

    enum class Scope { Self, Ancestors, ActiveBelow, AllBelow };
    using Matcher = void* (*)(Component*);

    SceneObject() = default;
    ~SceneObject() override = default;

    template <class T>
    static void* Match(Component* component) {
        return dynamic_cast<T*>(component);
    }
    template <class T>
    static std::vector<Ref<T>> Typed(const std::vector<void*>& found) {
        std::vector<Ref<T>> typed(found.size());
        for (std::size_t i = 0; i < found.size(); ++i) typed[i] = static_cast<T*>(found[i]);
        return typed;
    }
    static Scope Below(Search search) { return search == Search::All ? Scope::AllBelow : Scope::ActiveBelow; }
    void* First(Matcher match, Scope scope) const;
    std::vector<void*> All(Matcher match, Scope scope) const;
    static std::vector<void*> AllInScene(Matcher match, Scope scope);

    void Adopt(Component* component);
    void InvalidatePose();
    void RefreshPose() const;

    SceneObject* parent = nullptr;
    std::vector<SceneObject*> children;
    std::vector<Component*> components;

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = kOne;
    mutable Mat4 worldMatrix;
    mutable Quat worldRotation;
    mutable bool poseStale = true;  // when set, it is set on every descendant too
    std::uint32_t poseVersion = 1;

    int layer = 0;
    bool activeSelf = true;
    bool active = false;
    bool inScene = false;     // roots only; a tree that is not is a template, or still being built
    bool persistent = false;  // roots only
    bool doomed = false;
    bool dying = false;
    bool watched = false;  // a component wants OnMoved
};

}  // namespace palisk
