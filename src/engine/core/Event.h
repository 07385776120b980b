// Multicast callbacks.
//
// Subscribers are called in the order in which they were added; adding one twice calls it twice. A raise works on the
// list as it stood when the raise began, so handlers may subscribe, unsubscribe or destroy the event itself.
// A subscriber whose owner has died is never called and needs no removal.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace palisk {

/// The part of Event that does not depend on the argument types.
class EventBase {
public:
    bool HasListeners() const;
    /// Drops every subscription of one owner.
    void RemoveAll(const Tracked* owner);
    void Clear() { subscribers.reset(); }

    /// Ownerless subscriptions still held by any event. Such a listener lasts as long as its event, so one that a
    /// short-lived caller leaves on a process-wide event outlives what it captured; tests compare this across a case.
    static int OwnerlessCount();

protected:
    using Key = std::array<std::byte, 2 * sizeof(void*)>;  // the bytes of a function or member pointer
    struct Subscriber {
        Liveness owner;  // unset for a subscriber that lives for the whole run
        Key key;
        std::shared_ptr<const void> handler;
        bool Alive() const { return owner || owner == Liveness(); }
    };

    template <class Pointer>
    static Key KeyOf(Pointer pointer) {
        static_assert(sizeof(Pointer) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &pointer, sizeof pointer);
        return key;
    }
    void Insert(const Tracked* owner, Key key, std::shared_ptr<const void> handler);
    void Erase(const Tracked* owner, Key key);

    std::shared_ptr<const std::vector<Subscriber>> subscribers;  // replaced on change, so a raise needs no copy
};

template <class... Args>
class Event : public EventBase {
public:
    using Handler = std::function<void(Args...)>;

    /// `OnDark.Add(this, &Keeper::Relight)`
    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Add(Owner* owner, Method method) {
        Subscribe(owner, KeyOf(method), [owner, method](Args... args) { (owner->*method)(args...); });
    }
    /// A closure that lasts as long as its owner, or until RemoveAll(owner).
    void Add(const Tracked* owner, Handler handler) { Subscribe(owner, {}, std::move(handler)); }
    /// A plain or class-wide function.
    void Add(void (*function)(Args...)) { Subscribe(nullptr, KeyOf(function), function); }

    /// Drops the latest matching subscription; harmless when there is none.
    template <class Method>
    void Remove(const Tracked* owner, Method method) {
        Erase(owner, KeyOf(method));
    }
    void Remove(void (*function)(Args...)) { Erase(nullptr, KeyOf(function)); }

    void operator()(Args... args) const {
        const auto snapshot = subscribers;
        if (!snapshot) return;
        for (const Subscriber& subscriber : *snapshot) {
            if (subscriber.Alive()) (*static_cast<const Handler*>(subscriber.handler.get()))(args...);
        }
    }

private:
    void Subscribe(const Tracked* owner, Key key, Handler handler) {
        Insert(owner, key, std::make_shared<const Handler>(std::move(handler)));
    }
};

}  // namespace palisk
