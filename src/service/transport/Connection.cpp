#include "service/transport/Connection.h"

#include <utility>

namespace palisk {

std::string Packet(std::string_view type, std::vector<JsonMember> members) {
    members.insert(members.begin(), {"type", type});
    return Json::Object(std::move(members)).Dump();
}

bool Inbox::Post(Arrival arrival) {
    const std::lock_guard lock(mutex);
    if (arrival.kind == Arrival::Kind::Text && ++arrival.connection->unread > kMaxUnread) return false;
    arrivals.push_back(std::move(arrival));
    return true;
}

std::vector<Inbox::Arrival> Inbox::Take() {
    const std::lock_guard lock(mutex);
    for (const Arrival& arrival : arrivals) arrival.connection->unread = 0;
    return std::exchange(arrivals, {});
}

}  // namespace palisk
