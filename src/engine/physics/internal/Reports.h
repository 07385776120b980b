#pragma once

#include <utility>
#include <vector>

#include "engine/physics/Contact.h"

namespace palisk {

using ColliderPair = std::pair<int, int>;  // by their ids

struct Touch {
    ColliderPair pair;
    Contact contact;         // as the first of the pair sees it
    bool isPressed = false;  // otherwise the two are only very close, which keeps a contact but does not begin one
    bool isResting = false;
};

struct TriggerOverlap {
    ColliderPair pair;
    Ref<Collider> trigger;
    Ref<Collider> solid;
};

/// Compares each step's contacts and overlaps, sorted by pair, with those of the step before and tells the listeners.
class Reports {
public:
    void SendContacts(const std::vector<Touch>& touches);
    void SendTriggers(std::vector<TriggerOverlap> overlaps);

private:
    std::vector<ColliderPair> touching;
    std::vector<TriggerOverlap> overlapping;
};

}  // namespace palisk
