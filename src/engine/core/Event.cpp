#include "engine/core/Event.h"

#include <algorithm>
#include <atomic>

namespace palisk {
namespace {

Liveness LifeOf(const Tracked* owner) { return owner ? owner->Life() : Liveness(); }

std::atomic<int> ownerless{0};

/// Shared by every copy of the list that holds an ownerless subscription, so it ends with the last of them.
struct OwnerlessMark {
    explicit OwnerlessMark(std::shared_ptr<const void> handler) : handler(std::move(handler)) { ++ownerless; }
    ~OwnerlessMark() { --ownerless; }
    std::shared_ptr<const void> handler;
};

/// A copy of the list without the dead, to be changed while a raise may still be walking the original.
template <class List>
std::shared_ptr<List> Living(const std::shared_ptr<const List>& list) {
    auto copy = std::make_shared<List>();
    if (list) std::ranges::copy_if(*list, std::back_inserter(*copy), &List::value_type::Alive);
    return copy;
}

}  // namespace

bool EventBase::HasListeners() const { return subscribers && std::ranges::any_of(*subscribers, &Subscriber::Alive); }

void EventBase::RemoveAll(const Tracked* owner) {
    auto list = Living(subscribers);
    std::erase_if(*list, [&](const Subscriber& each) { return each.owner == LifeOf(owner); });
    subscribers = list;
}

int EventBase::OwnerlessCount() { return ownerless; }

void EventBase::Insert(const Tracked* owner, Key key, std::shared_ptr<const void> handler) {
    if (!owner) {
        const auto mark = std::make_shared<const OwnerlessMark>(std::move(handler));
        handler = std::shared_ptr<const void>(mark, mark->handler.get());
    }
    auto list = Living(subscribers);
    list->push_back({LifeOf(owner), key, std::move(handler)});
    subscribers = list;
}

void EventBase::Erase(const Tracked* owner, Key key) {
    auto list = Living(subscribers);
    const auto latest = std::find_if(list->rbegin(), list->rend(), [&](const Subscriber& each) {
        return each.owner == LifeOf(owner) && each.key == key;
    });
    if (latest != list->rend()) list->erase(std::next(latest).base());
    subscribers = list;
}

}  // namespace palisk
