#include "service/transport/Connection.h"

#include <map>
#include <set>
#include <utility>

namespace palisk {
namespace {

constexpr std::size_t kLeastCost = 64;  // bytes: an empty text is work too

}  // namespace

std::string Packet(std::string_view type, std::vector<JsonMember> members) {
    members.insert(members.begin(), {"type", type});
    return Json::Object(std::move(members)).Dump();
}

bool Inbox::Post(Arrival arrival) {
    const std::lock_guard lock(mutex);
    if (arrival.kind == Arrival::Kind::Text) {
        if (arrival.connection->unread >= kMaxUnread) return false;
        ++arrival.connection->unread;
    }
    arrivals.push_back(std::move(arrival));
    return true;
}

std::vector<Inbox::Arrival> Inbox::Take() {
    const std::lock_guard lock(mutex);
    std::vector<Arrival> taken;
    std::map<std::string, std::size_t> bytesFrom;
    std::set<ConnectionPtr> closed;
    for (Arrival& arrival : std::exchange(arrivals, {})) {
        if (arrival.kind == Arrival::Kind::Closed) closed.insert(arrival.connection);
        if (arrival.kind == Arrival::Kind::Text) {
            std::size_t& bytes = bytesFrom[arrival.connection->address];
            if (bytes >= kShare) {
                arrivals.push_back(std::move(arrival));
                continue;
            }
            bytes += std::max(arrival.text.size(), kLeastCost);
            --arrival.connection->unread;
        }
        taken.push_back(std::move(arrival));
    }
    std::erase_if(arrivals, [&](const Arrival& waiting) { return closed.contains(waiting.connection); });
    return taken;
}

}  // namespace palisk
