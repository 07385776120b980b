#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Frame.h"

namespace palisk {

/// A component's place on a Roster, which keeps it from being listed twice.
struct RosterSeat {
    bool taken = false;
};

/// The components that have work in one phase of the frame, in the order in which they joined. Those at rest are not
/// on it, so they cost nothing; the dead drop out by themselves.
template <class T>
class Roster {
public:
    void Join(T* member, RosterSeat& seat) {
        if (!std::exchange(seat.taken, true)) members.push_back({member, &seat});
    }

    /// Steps every member, also those that join meanwhile. A member leaves when its step returns false.
    void Step(std::string_view during, bool (T::*step)()) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const Member member = members[i];
            T* component = member.component.Get();
            if (!component) continue;
            bool stays = true;
            Frame::Guard(component, during, [&] { stays = (component->*step)(); });
            if (stays) {
                members[kept++] = member;
            } else if (member.component) {
                member.seat->taken = false;
            }
        }
        members.resize(kept);
    }

private:
    struct Member {
        Ref<T> component;
        RosterSeat* seat = nullptr;
    };
    std::vector<Member> members;
};

}  // namespace palisk
