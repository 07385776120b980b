#pragma once

#include "engine/core/Component.h"
#include "framework/debug/Debug.h"

namespace palisk {

/// How long a manager lives.
enum class Lifetime { Scene, Run };

/// The part of Manager that does not depend on the class.
class ManagerBase : public Component {
protected:
    /// Runs once, inside the call that starts the manager; Instance() already works.
    virtual void OnManagerCreate() {}
    /// Runs when its object goes; Instance() still works. Clear class-wide state here.
    virtual void OnManagerDestroy() {}

    static Ref<Component> FindOrCreate(std::string_view className);
};

/// A service with one instance, on the scene object "_" + its class name. A scene may also carry that object itself.
///
///     class Beacons : public Manager<Beacons> {        // Manager<Beacons, Lifetime::Run> outlives scene loads
///     public:
///         static void LightAll() { Ensure().lit = true; }
///     private:
///         void OnManagerCreate() override;             // in place of OnCreate; "[Beacons] Available..." follows it
///         bool lit = false;
///     };
///     REGISTER_MANAGER(Beacons);                       // in the .cpp; lets the root's manager lists name it
template <class T, Lifetime lifetime = Lifetime::Scene>
class Manager : public ManagerBase {
public:
    /// Starts the manager unless it is running.
    static void Initialize() {
        if (Initialized()) return;
        instance = FindOrCreate(ClassName()).template As<T>();
        initialized = true;
    }
    /// What the manager lists' reset walk calls. Hide it to do something.
    static void Reset() {}

    static bool Initialized() { return initialized && instance; }
    /// Empty while the manager is not running.
    static Ref<T> Instance() { return instance; }
    /// The instance, started first if need be.
    static T& Ensure() {
        T::Initialize();
        return *instance;
    }
    /// The manager's scene object; empty while it is not running.
    static Ref<SceneObject> ParentObject() { return instance ? instance->Object() : nullptr; }

    static std::string_view ClassName() { return TypeOf<T>().name; }
    /// "[Beacons] "
    static std::string ClassLogName() { return fmt::format("[{}] ", ClassName()); }

protected:
    /// A Reset may clear this; the next Initialize then takes up the same instance again.
    static inline bool initialized = false;

private:
    void OnCreate() final {
        instance = static_cast<T*>(this);
        initialized = true;
        if (lifetime == Lifetime::Run) Object()->KeepAcrossScenes();
        OnManagerCreate();
        Debug::Log("[{}] Available...", ClassName());
    }

    void OnDestroy() final {
        OnManagerDestroy();
        if (instance.Get() != this) return;
        initialized = false;
        instance = nullptr;
    }

    static inline Ref<T> instance;
};

}  // namespace palisk

/// Any further arguments are the fields that scene data may set.
#define REGISTER_MANAGER(T, ...)               \
    REGISTER_CLASS(T, Component, __VA_ARGS__); \
    REGISTER_STATIC(T, Initialize, Reset)
