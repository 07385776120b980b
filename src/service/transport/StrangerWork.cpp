/*
 * Shares one byte budget among addresses by queueing their steps and running them in order of tag.
 * Ask places a step and calls Serve, which runs steps while the budget has room and otherwise sets
 * a timer to go on later. Costs known only afterwards come in through Charge and Spend, which
 * raise the address's tag and so push back its later steps. All tags are measured against
 * `served`, which only moves forward. Addresses that fall quiet go into a heap by time, from which
 * Forget erases them.
 */
#include "service/transport/StrangerWork.h"

#include <boost/asio/post.hpp>
#include <cmath>

namespace palisk {

StrangerWork::StrangerWork(boost::asio::any_io_executor on, const WebServer::Limits& limits)
    : timer(std::move(on)),
      limits(limits),
      headStart(limits.strangerHeadStartBytes),
      budget(limits.strangerBurstBytes, limits.strangerBytesPerSecond, Now()),
      headStarts(kHeadStartsAtOnce, kHeadStartsPerSecond, Now()) {}

void StrangerWork::Connect(const std::string& address) {
    const double now = Now();
    From& from = Find(address, now);
    // Brought up to date before the count rises, so that the time without a connection is still
    // earned back at that state's floor.
    Update(from, now);
    ++from.connections;
    GiveHeadStart(from, now);
}

void StrangerWork::Paged(const std::string& address, std::size_t file) {
    const double now = Now();
    From& from = Find(address, now);
    from.paged = true;
    // `sent` is indexed by the page file's number and grows as higher numbers turn up.
    if (file >= from.sent.size()) from.sent.resize(file + 1);
    if (from.sent[file]) {
        // A browser asks for each file once in a page load: one asked again is a flood's, or a load that is over.
        Update(from, now);
        // Raises the tag to a newcomer's level but never lowers it: with served at 100000, a tag
        // of 60000 becomes 91808, and one of 95000 stays.
        from.tag = std::max(from.tag, served - kFirstSteps);
    } else {
        from.tried = false;  // a load that goes on may find a head start left that it did not find before
    }
    from.sent[file] = true;
    GiveHeadStart(from, now);
}

void StrangerWork::GiveHeadStart(From& from, double now) {
    if (!from.paged || from.connections < 2 || from.credited || from.tried) return;
    // Set before the allowance is asked, so a refusal also counts as a try until Paged sends a new
    // file.
    from.tried = true;
    if (!headStarts.Take(now)) return;
    // Must be set before the next line, since Floor reaches down to a head start only for a
    // credited address.
    from.credited = true;
    from.tag = std::max(Floor(from), from.tag - headStart);
}

void StrangerWork::Disconnect(const std::string& address) {
    const auto found = addresses.find(address);
    if (found == addresses.end()) return;
    const double now = Now();
    Update(found->second, now);
    // The next page load starts with no file marked as sent, so its first requests are not taken
    // for repeats.
    if (--found->second.connections == 0) found->second.sent = {};
    ListIfQuiet(address, found->second, now);
}

void StrangerWork::Ask(const std::string& address, Step step, Doing doing, Turn& turn, std::size_t bytes) {
    const double now = Now();
    From& from = Find(address, now);
    Update(from, now);
    // `served` may have moved far on while the address was idle; without this, its old tag would
    // count as a lead it never earned.
    from.tag = std::max(from.tag, Floor(from));
    const bool ahead = Standing(from, now) && from.page.Left(now) >= kLeastCost;
    const bool pending = doing != Doing::Awaiting;
    // A page piece must fit whole in what is left: 16384 bytes count as 4096, which fits in a
    // fresh 8192. Reading and awaiting need only something left, and sending never counts as a
    // newcomer's.
    const bool newcomers = doing == Doing::Paging
                               ? from.firstSteps >= std::max(Counted(bytes, doing), double(kLeastCost))
                               : doing != Doing::Sending && from.firstSteps > 0;
    // A step that waits for the client takes its turn no later than a newcomer's: an address that has just been
    // served a little is otherwise left behind every step of a crowd whose addresses are back at a newcomer's level,
    // which do not move the queue on, for as long as the crowd fills the budget.
    const bool level = newcomers || doing == Doing::Awaiting;
    // Turns compare by `behind`, then tag, then order, so steps beside a seat run first, in the
    // order asked. With served at 100000 and a tag of 95000, a newcomer's step queues at 91808 and
    // any other at 95000.
    turn = {!ahead, ahead ? 0 : level ? std::min(from.tag, served - kFirstSteps) : from.tag, order++};
    from.firstSteps -= kLeastCost;
    waiting.insert({turn, pending, address, std::move(step)});
    from.waiting += pending;
    ++from.queued;
    from.tag += kLeastCost;  // its next step waits behind this one
    if (ahead) from.page.Spend(now, kLeastCost);
    // This may run the step before Ask returns, so everything above must be settled by now.
    Serve();
}

void StrangerWork::Cancel(const Turn& turn) {
    const auto found = waiting.find({turn});
    if (found == waiting.end()) return;  // it has run
    const double now = Now();
    // Copied, because TakeOut erases the entry that holds it.
    const std::string address = found->address;
    boost::asio::post(timer.get_executor(), [step = TakeOut(found, now)] {});
    ListIfQuiet(address, addresses.at(address), now);
}

StrangerWork::Step StrangerWork::TakeOut(std::set<Waiting>::iterator at, double now) {
    Step step = std::move(at->step);
    From& from = addresses.at(at->address);
    // Updated before the counts fall, so that the time spent waiting is still charged as waiting.
    Update(from, now);
    from.waiting -= at->pending;
    --from.queued;
    waiting.erase(at);
    return step;
}

void StrangerWork::Charge(const std::string& address, std::size_t bytes, Doing doing) {
    // The least cost was counted in Ask already, so only the excess is charged: 10000 bytes read
    // add 8976, and 10000 of a page file count as 2500 and add 1476. The max keeps the unsigned
    // subtraction from wrapping.
    Spend(address, std::size_t(std::max(Counted(bytes, doing), double(kLeastCost))) - kLeastCost);
}

void StrangerWork::Spend(const std::string& address, std::size_t bytes) {
    const double now = Now();
    // The shared debt stops at the burst, while the address's own tag below takes the full amount.
    budget.Owe(now, double(bytes), limits.strangerBurstBytes);
    if (const auto found = addresses.find(address); found != addresses.end()) {
        found->second.tag += double(bytes);
        found->second.firstSteps -= double(bytes);
    }
}

StrangerWork::Clock::duration StrangerWork::PageWait(const std::string& address, std::size_t bytes) {
    const double now = Now();
    Allowance& page = Find(address, now).page;
    const double wanted = std::min<double>(double(bytes), limits.pageBurstBytes);
    if (page.Take(now, wanted)) return {};
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(page.SecondsUntil(now, wanted)));
}

bool StrangerWork::Unsent(const std::string& address, std::ptrdiff_t bytes) {
    const auto found = addresses.find(address);
    if (found == addresses.end()) return bytes <= 0;
    From& from = found->second;
    // Only additions can be refused: with 60000 bytes held, 6000 more would pass 65536, so they
    // are not counted.
    if (bytes > 0 && from.unsent + std::size_t(bytes) > kMostUnsentFromOne) return false;
    from.unsent = std::size_t(std::max<std::ptrdiff_t>(0, std::ptrdiff_t(from.unsent) + bytes));
    return true;
}

bool StrangerWork::Ahead(const std::string& address) const {
    const auto found = addresses.find(address);
    if (found == addresses.end()) return false;
    const From& from = found->second;
    // For an address without a head start, Floor equals the right-hand side, so the strict
    // comparison is never true for it.
    return std::max(from.tag, Floor(from)) < served - kFirstSteps || Standing(from, Now());
}

void StrangerWork::Progressed(const std::string& address, Clock::time_point when) {
    if (const auto found = addresses.find(address); found != addresses.end()) found->second.progressed = when;
}

StrangerWork::Clock::time_point StrangerWork::LastProgress(const std::string& address) {
    const double now = Now();
    const From& from = Find(address, now);
    return Standing(from, now) ? Clock::now() : from.progressed;
}

void StrangerWork::Seat(const std::string& address) { ++Find(address, Now()).seated; }

void StrangerWork::Unseat(const std::string& address) {
    const auto found = addresses.find(address);
    if (found == addresses.end()) return;
    const std::chrono::duration<double> grace = limits.seatGrace;
    // The grace starts only when the last seated phone at the address leaves.
    if (--found->second.seated == 0) found->second.graceUntil = Now() + grace.count();
}

StrangerWork::From& StrangerWork::Find(const std::string& address, double now) {
    const auto [found, fresh] =
        addresses.try_emplace(address, From{.tag = served - kFirstSteps,
                                            .page = Allowance(limits.pageBurstBytes, limits.pageBytesPerSecond, now),
                                            .since = now});
    return found->second;
}

void StrangerWork::Update(From& from, double now) const {
    const double rested = std::max(0.0, now - std::exchange(from.since, now));
    if (from.waiting > 0) {
        const double level = served - kFirstSteps;  // what waiting costs is a head start, never a newcomer's lead
        // With a headStart of 100000, two seconds of waiting raise the tag by 100000, but never
        // past a newcomer's level.
        if (from.tag < level) from.tag = std::min(level, from.tag + kWaitingCost * headStart * rested);
        return;
    }
    // A head start is earned back in quiet alone: an address that stays, as a page's socket does, has spent it.
    const double floor = from.connections > 0 ? served - kFirstSteps : Floor(from);
    if (from.tag > floor) from.tag = std::max(floor, from.tag - headStart * rested);
}

void StrangerWork::ListIfQuiet(const std::string& address, From& from, double now) {
    if (from.connections > 0 || from.queued > 0) return;
    from.quietSince = now;  // at every close, so that an address that comes and goes is remembered from its last
    // One heap entry per address: later closes only move quietSince, and Forget works out the time
    // afresh when the entry comes up.
    if (std::exchange(from.listed, true)) return;
    quiet.emplace(ForgettableAt(from, now), address);
}

double StrangerWork::ForgettableAt(const From& from, double now) const {
    // A tag 50000 above `served` with a headStart of 100000 takes half a second, so here the ten
    // seconds of quiet decide.
    const double relaxed = std::max(now + std::max(0.0, from.tag - served) / headStart, from.quietSince + kRemembered);
    const double refilled = now + from.page.SecondsUntil(now, limits.pageBurstBytes);
    return std::max({relaxed, refilled, from.graceUntil});
}

void StrangerWork::Serve() {
    // A step may call Ask and so come back here; the loop already running then picks up the new
    // step.
    if (serving) return;
    serving = true;
    for (double now = Now(); !waiting.empty() && budget.Left(now) >= kLeastCost; now = Now()) {
        const auto first = waiting.begin();
        const std::string address = first->address;
        // Steps beside a seat carry tag 0 and leave `served` alone; the max keeps it from going
        // back for a step queued at a newcomer's level.
        if (first->turn.behind) served = std::max(served, first->turn.tag);
        // A step that returns false costs the shared budget nothing.
        if (TakeOut(first, now)()) budget.Owe(now, kLeastCost, limits.strangerBurstBytes);
        ListIfQuiet(address, addresses.at(address), now);
    }
    serving = false;
    // Forgetting waits until the loop is done, so the address looked up after each step is still
    // in the map even if that step closed its last connection.
    Forget();
    // One timer wait at a time; if it ends with too little in the budget, Serve sets it again.
    if (waiting.empty() || timed) return;
    timed = true;
    timer.expires_after(std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(budget.SecondsUntil(Now(), kLeastCost))));
    timer.async_wait([this](boost::system::error_code error) {
        timed = false;
        if (!error) Serve();
    });
}

void StrangerWork::Forget() {
    const double now = Now();
    while (!quiet.empty()) {
        const bool crowded = quiet.size() > kMostQuiet;
        if (quiet.top().first > now && !crowded) return;
        const std::string address = quiet.top().second;
        const auto found = addresses.find(address);
        if (found == addresses.end()) {
            quiet.pop();
            continue;
        }
        From& from = found->second;
        if (from.connections > 0 || from.queued > 0) {
            from.listed = false;  // listed again once it falls quiet
            quiet.pop();
            continue;
        }
        Update(from, now);
        const double at = ForgettableAt(from, now);
        // A time that has come is enough for any address; under crowding, one without standing
        // goes early.
        if (at <= now || (crowded && !Standing(from, now))) {
            quiet.pop();
            addresses.erase(found);
        } else if (at > quiet.top().first) {
            quiet.pop();
            quiet.emplace(at, address);
        } else {
            return;  // crowded with standing addresses alone
        }
    }
}

}  // namespace palisk
