/*
 * Turns the touches and trigger overlaps of a step into calls on the listeners of both sides, by
 * comparing them with the pairs kept from the previous report. Whether a pair is in the old list,
 * the new one or both decides which hook is called. The lookups are binary searches, so both lists
 * must arrive sorted by pair.
 */
#include "engine/physics/internal/Reports.h"

#include "engine/core/Frame.h"

namespace palisk {
namespace {

/// Every handler may switch off or destroy either side, so both are checked before each call.
template <class Listener, class Hook, class Argument>
void Tell(Ref<Collider> own, Ref<Collider> other, Hook hook, const Argument& argument) {
    if (!own || !other) return;
    // Gathered before any call, since a handler may add or remove components.
    std::vector<Ref<Listener>> listeners = own->Object()->GetComponents<Listener>();
    // Left out when the body sits on the collider's own object, whose listeners would otherwise
    // hear the report twice.
    if (const Ref<RigidBody> body = own->Body(); body && body->Object() != own->Object()) {
        std::ranges::copy(body->Object()->GetComponents<Listener>(), std::back_inserter(listeners));
    }
    for (const Ref<Listener>& listener : listeners) {
        const Ref<Component> component = listener.template As<Component>();
        if (!other || !component || !component->Object()->IsActive()) continue;
        Frame::Guard(component.Get(), "a physics report", [&] { ((*listener).*hook)(argument); });
    }
}

Contact FromOtherSide(const Contact& contact) {
    Contact mirrored{.collider = contact.ownCollider,
                     .object = contact.ownCollider->Object(),
                     .body = contact.ownCollider->Body(),
                     .ownCollider = contact.collider,
                     .relativeVelocity = -contact.relativeVelocity,
                     .points = contact.points};
    for (ContactPoint& point : mirrored.points) point.normal = -point.normal;
    return mirrored;
}

void TellBoth(const TriggerOverlap& overlap, void (ITriggerListener::*hook)(Ref<Collider>)) {
    Tell<ITriggerListener>(overlap.trigger, overlap.solid, hook, overlap.solid);
    Tell<ITriggerListener>(overlap.solid, overlap.trigger, hook, overlap.trigger);
}

bool BothRun(const Ref<Collider>& a, const Ref<Collider>& b) { return a && b && a->IsRunning() && b->IsRunning(); }

bool Holds(const std::vector<TriggerOverlap>& overlaps, ColliderPair pair) {
    return std::ranges::binary_search(overlaps, pair, {}, &TriggerOverlap::pair);
}

}  // namespace

void Reports::SendContacts(const std::vector<Touch>& touches) {
    const std::vector<ColliderPair> before = std::exchange(touching, {});
    for (const Touch& touch : touches) {
        const bool isNew = !std::ranges::binary_search(before, touch.pair);
        // An unpressed touch does not begin a contact but keeps alive one that has begun, so
        // flickering pressure brings no second begin.
        if (isNew && !touch.isPressed) continue;
        // Recorded before the checks below, so a resting or switched-off pair still counts as
        // known next time.
        touching.push_back(touch.pair);
        const Contact& contact = touch.contact;
        if ((touch.isResting && !isNew) || !BothRun(contact.ownCollider, contact.collider)) continue;
        const auto hook = isNew ? &IContactListener::OnContactBegin : &IContactListener::OnContactStay;
        // Built before the first Tell, whose handlers may destroy the colliders it reads.
        const Contact mirrored = FromOtherSide(contact);
        Tell<IContactListener>(contact.ownCollider, contact.collider, hook, contact);
        Tell<IContactListener>(contact.collider, contact.ownCollider, hook, mirrored);
    }
}

void Reports::SendTriggers(std::vector<TriggerOverlap> overlaps) {
    const std::vector<TriggerOverlap> before = std::exchange(overlapping, std::move(overlaps));
    // Exits go out without asking BothRun, so the other side still hears of a collider that was
    // switched off.
    for (const TriggerOverlap& overlap : before) {
        if (!Holds(overlapping, overlap.pair)) TellBoth(overlap, &ITriggerListener::OnTriggerExit);
    }
    for (const TriggerOverlap& overlap : overlapping) {
        if (!BothRun(overlap.trigger, overlap.solid)) continue;
        TellBoth(overlap,
                 Holds(before, overlap.pair) ? &ITriggerListener::OnTriggerStay : &ITriggerListener::OnTriggerEnter);
    }
}

}  // namespace palisk
