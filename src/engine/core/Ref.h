// Weak, generation-checked handles.
//
// A Ref<T> never owns its target and tests false from the moment the target is destroyed. Following a dead or empty
// one throws, which the frame loop reports as an engine fault. Anything derived from Tracked can be referred to,
// also through an interface that it implements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace palisk {

/// Tells whether one Tracked thing still lives.
class Liveness {
public:
    Liveness() = default;
    explicit operator bool() const { return counter && *counter == generation; }
    bool operator==(const Liveness&) const = default;

private:
    friend class Tracked;
    std::uint32_t* counter = nullptr;  // never freed; bumped when its user dies
    std::uint32_t generation = 0;
};

/// Base of everything that can be held by Ref or own an event subscription. A copy is a new identity.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() { Expire(); }

    Liveness Life() const { return life; }

protected:
    /// Kills every handle now, ahead of the memory being freed.
    void Expire();

private:
    Liveness life;
};

[[noreturn]] void ThrowDeadRef(const std::type_info& refType, bool wasSet);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(U* pointer) : target(pointer) {
        if (!pointer) return;
        if constexpr (std::is_base_of_v<Tracked, U>) {
            life = pointer->Life();
        } else {
            life = dynamic_cast<const Tracked&>(*pointer).Life();
        }
    }

    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other)
        : target(other.Get()), life(other.life) {}

    explicit operator bool() const { return bool(life); }

    /// The target, or null when it is gone. Do not keep the pointer.
    T* Get() const { return life ? target : nullptr; }

    T* operator->() const {
        if (!life) [[unlikely]]
            ThrowDeadRef(typeid(Ref), target != nullptr);
        return target;
    }
    T& operator*() const { return *operator->(); }

    /// The same target as a U; empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    /// Dead handles equal each other and the empty one.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    template <class>
    friend class Ref;

    T* target = nullptr;
    Liveness life;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace palisk
