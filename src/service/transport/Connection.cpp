/*
 * Queues what transports post until Take collects it. Post appends an accepted arrival to its
 * line's own queue, lists the line under its address and the address in the turns; Take walks
 * those levels back. One lock guards them all, and an address has a source and a turn just as long
 * as something from it waits.
 */
#include "service/transport/Connection.h"

#include <utility>

namespace palisk {
namespace {

std::size_t CostOf(const std::string& text) { return std::max(text.size(), Inbox::kLeastCost); }

}  // namespace

std::string Packet(std::string_view type, std::vector<JsonMember> members) {
    members.insert(members.begin(), {"type", type});
    return Json::Object(std::move(members)).Dump();
}

bool Inbox::Post(Arrival arrival) {
    const std::lock_guard lock(mutex);
    Connection& line = *arrival.connection;
    const auto found = sources.find(line.address);
    if (arrival.kind != Arrival::Kind::Closed) {
        const bool text = arrival.kind == Arrival::Kind::Text;
        if (text && line.unread >= kMaxUnread) return false;
        // Tested before adding, so the total may pass the limit: at 65535 bytes a text still goes
        // in, at 65536 none does.
        if (found != sources.end() && found->second.bytes >= kMaxWaitingFrom) return false;
        line.unread += text;
    }
    const std::size_t bytes = CostOf(arrival.text);
    line.waiting.push_back({int(arrival.kind), std::move(arrival.text)});
    // The line already stands in its source's ready queue, so the source exists and the line must
    // not be listed twice.
    if (line.waiting.size() > 1) {
        found->second.bytes += bytes;
        return true;
    }
    Source& source = found != sources.end() ? found->second : sources[line.address];
    if (source.ready.empty()) turns.push_back(line.address);
    source.ready.push_back(std::move(arrival.connection));
    source.bytes += bytes;
    return true;
}

std::vector<Inbox::Arrival> Inbox::Take() {
    const std::lock_guard lock(mutex);
    std::vector<Arrival> taken;
    std::size_t total = 0;
    // Each address is visited once and gives at least one arrival, so the work is that of what is taken.
    for (std::size_t visits = turns.size(); visits > 0 && total < kMostTaken; --visits) {
        std::string address = std::move(turns.front());
        turns.pop_front();
        const auto found = sources.find(address);
        Source& source = found->second;
        std::size_t share = 0;
        // Checked before each arrival: 64 empty texts make 4096 and end the visit, while one
        // larger text is taken whole.
        while (!source.ready.empty() && share < kShare) {
            ConnectionPtr line = std::move(source.ready.front());
            source.ready.pop_front();
            Connection::Waiting next = std::move(line->waiting.front());
            line->waiting.pop_front();
            const auto kind = Arrival::Kind(next.kind);
            if (kind == Arrival::Kind::Text) --line->unread;
            source.bytes -= CostOf(next.text);
            share += CostOf(next.text);
            // Rejoins at the back, so the lines of an address alternate.
            if (!line->waiting.empty()) source.ready.push_back(line);
            taken.push_back({kind, std::move(line), std::move(next.text)});
        }
        total += share;
        if (source.ready.empty()) {
            sources.erase(found);
        } else {
            turns.push_back(std::move(address));
        }
    }
    return taken;
}

}  // namespace palisk
