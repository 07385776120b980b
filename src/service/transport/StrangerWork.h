// What the web server's connections that are not yet seated may cost its thread, and what each address has of it.
#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "service/Allowance.h"
#include "service/transport/WebServer.h"

namespace palisk {

/// The work that every connection not yet seated may cost the server's thread, all of them together: one allowance
/// of bytes a second, read and sent, in which each step (reading a request or a text, sending a piece of an answer)
/// counts as at least kLeastCost, and a page file's bytes count at kPageByteShare. What a step cost beyond that is
/// charged once it is done, as it really was, and the shared allowance is never owed more than its burst: the rest
/// falls on the step's address alone.
///
/// Steps that wait are served by how much their address has had lately: its tag, which counts on by what it is
/// served. A new address starts a few steps ahead of the step last served in turn, enough for a socket's first
/// texts; and while it is within those, its reads, and the page files that fit in them, wait in the order they were
/// asked, beside every newcomer's first, so that a flood which takes a new address for every connection holds up a
/// newcomer's next text, or its page asked on a single connection, no longer than the few that were asked before it.
/// Its head start, a page with its fonts ahead, comes once it has been sent a page file and holds a second connection,
/// as a browser that loads the page opens several, while a flood of sockets asks for no page and a flood from fresh
/// addresses brings one connection each. Head starts are given a few at once and as many a second beyond as a home
/// network's page loads: a load that finds none left tries again with each new file that it is sent. A head start
/// is for one page load, which asks for each file once: it ends when the address asks again for a file that it was
/// sent since it last held no connection, as a flood does that asks for the fonts on and on. An address that keeps a
/// step waiting pays half of one a second until it is level with a newcomer. An address with nothing waiting earns its
/// tag back at a head start a second, down to a newcomer's while it holds a connection, and to its head start only once
/// it holds none: a head start is for loading the page, and an address that stays without loading one, as a page's
/// socket does, banks nothing. So a newcomer's page and socket go ahead of any flood from a network's addresses, and an
/// address that loaded the page a while ago and went gets it again at once. A step that waits only for what the client
/// has yet to send counts neither as waiting nor against quiet, and takes its turn no later than a newcomer's.
///
/// An address with a seated phone, or whose seated phone left within the seat's grace, is its player's own device,
/// which reloads the page or opens a second one: its steps go ahead of everyone's for as long as its page allowance
/// lasts. That allowance is the one that every page answer to an address takes its bytes from.
///
/// What is kept of an address lives while it has a connection or a step waiting, and then until it is as good as new
/// (its tag back, its page allowance full, its grace over) and has been quiet for kRemembered since its last
/// connection closed; quiet addresses beyond
/// kMostQuiet are forgotten sooner, oldest first, those with a seat's standing last.
class StrangerWork {
public:
    using Step = std::function<bool()>;  // false when it had nothing left to do: its place is given back
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t kLeastCost = 1024;              // bytes: an empty answer, its head and its turn
    static constexpr std::size_t kMostUnsentFromOne = 64 << 10;  // bytes of texts to an address's sockets not seated
    static constexpr std::size_t kMostQuiet = 16384;             // addresses kept after their last connection closed
    static constexpr double kHeadStartsAtOnce = 16;     // given to addresses: the phones of a family arriving together
    static constexpr double kHeadStartsPerSecond = 12;  // beyond those: a home network's page loads, ten a second
    static constexpr double kFirstSteps = 8 * kLeastCost;  // that a new address goes ahead by: a socket's first texts
    // Seconds of quiet at least, so that an address cut now and then, as a flood's are, is not new again: a head
    // start, which comes once in an address's life, is then left for a newcomer.
    static constexpr double kRemembered = 10;
    static constexpr double kWaitingCost = 0.5;  // of a head start, for each second with a step waiting
    // What a byte of a page file counts: it goes out from memory as it is, where what is read must be parsed and
    // every other answer made, so that the page loads of a whole home network fit beside everyone's texts.
    static constexpr double kPageByteShare = 0.25;

    /// Where a step waits in the queue: no other step ever has the same.
    struct Turn {
        bool behind = false;  // all but those beside a seat
        double tag = 0;
        long order = -1;
        auto operator<=>(const Turn&) const = default;
    };

    StrangerWork(boost::asio::any_io_executor on, const WebServer::Limits& limits);

    /// A connection from that address has opened, or has closed.
    void Connect(const std::string& address);
    void Disconnect(const std::string& address);
    /// A page file, by its number, is being sent to the address. One that it was sent before since it last held no
    /// connection ends its page load, and with it what is left of its head start.
    void Paged(const std::string& address, std::size_t file);

    /// What a step does.
    enum class Doing {
        Reading,   // what the client has sent: a request or a text, which costs little
        Awaiting,  // what the client has yet to send: it neither costs its address for waiting nor keeps it from
                   // counting as quiet
        Sending,   // a piece of an answer
        Paging,    // a piece of a page file's answer, of `bytes` at most
    };

    /// Runs the step now when the allowance has room and nobody waits; otherwise once its turn comes. Its turn is
    /// written to `turn` before it can run.
    void Ask(const std::string& address, Step step, Doing doing, Turn& turn, std::size_t bytes = kLeastCost);
    /// Takes back a step that is still waiting, as when its connection has been turned out or has ended, so that it
    /// holds nothing while the steps before it are served. The step itself is let go on the thread, once whoever
    /// takes it back is done.
    void Cancel(const Turn& turn);
    /// What a step cost beyond the least that it was counted at; a page file's bytes at kPageByteShare.
    void Charge(const std::string& address, std::size_t bytes, Doing doing = Doing::Reading);
    /// What was sent to the address outside any step of its own.
    void Spend(const std::string& address, std::size_t bytes);

    /// How long a page answer of that many bytes to the address must wait for its page allowance; it takes them
    /// when it need not. An answer larger than the burst waits for a full allowance, and then takes it all.
    Clock::duration PageWait(const std::string& address, std::size_t bytes);

    /// Counts texts that wait to go out to a socket of the address that is not seated (or, negative, that went or
    /// were let go); false, and nothing counted, when the address would hold more than kMostUnsentFromOne.
    bool Unsent(const std::string& address, std::ptrdiff_t bytes);

    /// A phone at that address has taken a seat, or has left one.
    void Seat(const std::string& address);
    void Unseat(const std::string& address);

    /// Whether the address's steps go ahead of a flood's: it has a head start left, or a seat's standing. One that
    /// never won a head start is not ahead however far the queue has moved on since its last step: its next one
    /// waits as a newcomer's.
    bool Ahead(const std::string& address) const;

    /// A connection of the address has made progress: it finished a request or a text, or was answered.
    void Progressed(const std::string& address, Clock::time_point when);
    /// When the address last made progress, or first came; now while it has a seat's standing. A connection that it
    /// opens takes its place among those to be turned out from then, so that an address that calls again and again
    /// without a step forward is not new again with each call.
    Clock::time_point LastProgress(const std::string& address);

    /// Addresses of which something is kept.
    std::size_t Kept() const { return addresses.size(); }

private:
    struct From {
        double tag;
        Allowance page;  // bytes of page answers, and of steps beside a seat
        double since;    // when the tag was last brought up to date
        double graceUntil = 0;
        double quietSince = 0;  // when its last connection closed
        Clock::time_point progressed = Clock::now();
        double firstSteps = kFirstSteps;  // bytes that it may still take as a newcomer
        std::size_t unsent = 0;
        int queued = 0;   // steps in the queue
        int waiting = 0;  // of those, the ones that have something to do
        int connections = 0;
        int seated = 0;            // phones at the address
        std::vector<bool> sent{};  // the page files, by number, since it last held no connection
        bool paged = false;        // has been sent a page file
        bool tried = false;        // for a head start, since the last new page file
        bool credited = false;     // has had its head start
        bool listed = false;       // among the quiet, to be forgotten
    };

    struct Waiting {
        Turn turn;
        bool pending = true;
        std::string address{};
        mutable Step step{};
        bool operator<(const Waiting& other) const { return turn < other.turn; }
    };

    using Quiet = std::pair<double, std::string>;  // when the address may be forgotten

    static double Now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }
    /// What that many bytes of the step count for.
    static double Counted(std::size_t bytes, Doing doing) {
        return doing == Doing::Paging ? double(bytes) * kPageByteShare : double(bytes);
    }

    From& Find(const std::string& address, double now);
    /// Brings the tag up to date: waiting costs the address, up to the step last served in turn, and an address with
    /// nothing waiting earns it back, down to where it stands.
    void Update(From& from, double now) const;
    double Floor(const From& from) const { return served - (from.credited ? headStart : kFirstSteps); }
    bool Standing(const From& from, double now) const { return from.seated > 0 || now < from.graceUntil; }
    /// Once it holds two connections and has been sent a page file, as a browser that loads the page opens several;
    /// tried once for each new file, so that a flood that calls again and again does not take what is left.
    void GiveHeadStart(From& from, double now);
    void ListIfQuiet(const std::string& address, From& from, double now);
    /// When it is as good as new, with nothing to forget but its standing; never sooner than `now`.
    double ForgettableAt(const From& from, double now) const;
    /// Takes the step out of the queue, and out of its address's counts; it is the caller's to run or to let go.
    Step TakeOut(std::set<Waiting>::iterator at, double now);
    void Serve();
    void Forget();

    boost::asio::steady_timer timer;
    const WebServer::Limits limits;
    const double headStart;
    Allowance budget;      // bytes; owed when a step cost more than there was, up to its burst
    Allowance headStarts;  // that addresses coming back may be given
    double served = 0;     // the tag of the last step served in turn, behind those beside a seat
    long order = 0;
    std::set<Waiting> waiting;
    std::map<std::string, From> addresses;
    std::priority_queue<Quiet, std::vector<Quiet>, std::greater<>> quiet;
    bool serving = false, timed = false;
};

}  // namespace palisk
