#include "service/transport/WebServer.h"

#include <fmt/core.h>
#include <sys/resource.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <thread>

#include "service/Allowance.h"
#include "service/transport/HostCheck.h"
#include "service/transport/LanAddress.h"
#include "service/transport/StrangerWork.h"

namespace palisk {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using beast::error_code;
using Clock = std::chrono::steady_clock;
using Request = http::request<http::empty_body>;
using Standing = Connection::Standing;
using Doing = StrangerWork::Doing;
using namespace std::chrono_literals;

constexpr std::size_t kMaxMessageBytes = 1024;
constexpr std::size_t kMaxUnsentBytes = 1 << 20;
constexpr std::size_t kFrameHeadBytes = 8;  // of a masked text frame of up to kMaxMessageBytes
constexpr std::size_t kLeastCost = StrangerWork::kLeastCost;
constexpr std::size_t kAnswerPieceBytes = 16 << 10;  // of an answer sent in one turn: a newcomer waits for no more
constexpr int kReceiveBufferBytes = 32 << 10;        // a page's requests, or a seated phone's burst of texts
constexpr std::size_t kPageConnections = 6;          // that a browser opens at once to load a page
constexpr auto kAcceptRetry = 100ms;
constexpr auto kInboxRetry = 10ms;           // for a seated phone whose texts wait in a full inbox
constexpr rlim_t kDescriptorsBeside = 1024;  // for seated phones, and for the game's own files, beside the budgets

/// Texts a socket may send, by standing: a stranger needs a hello and a ping or two, a phone that knows the code a
/// name or a claim, and a seated one sends touches at 60 a second.
struct Rate {
    double perSecond;
    double burst;
};
constexpr Rate kRates[] = {{2, 8}, {5, 20}, {250, 750}};  // the burst: what a pad piles up in bad Wi-Fi

/// What a budget may turn out to make room.
class Guest {
public:
    virtual void TurnOut() = 0;

protected:
    ~Guest() = default;
};

class Ticket;

/// The connections of one standing, in the order in which they are to be turned out, in all and for each address.
struct Pool {
    /// What makes room when the pool is full: turning out a connection of the address that holds the most, the one of
    /// its own that has made least progress for longest (of all, when every address holds one or those that hold
    /// more are ahead), so that a newcomer always gets in and an address's only connection stays while another holds
    /// more; or turning away the newcomer, so that those in keep their places.
    enum class WhenFull { TurnOutLeastProgress, TurnAwayNewcomer };
    using Queue = std::multimap<Clock::time_point, Ticket*>;  // by place, first out first

    /// The first out of an address that holds the most, then of all but `newcomer`, of the first few of each that
    /// it looks at: the first whose address is not ahead at the strangers' work, or that is ahead but holds more
    /// than a page's worth. So a browser whose page has won its head start, or a seated phone's reload, keeps the
    /// connections that its page opens while a crowd turns the places over, one socket from each address as well as
    /// many; when everyone looked at is ahead, the first of the address that holds the most goes.
    Ticket* ToTurnOut(const Ticket* newcomer, const std::function<bool(const Ticket*)>& ahead) const {
        constexpr int kLooked = 16;
        int looked = 0;
        for (auto each = held.rbegin(); each != held.rend() && each->first >= 2 && looked < kLooked; ++each, ++looked) {
            Ticket* first = FirstBut(from.at(each->second), newcomer);
            if (each->first > kPageConnections || !ahead(first)) return first;
        }
        looked = 0;
        for (auto each = all.begin(); each != all.end() && looked < kLooked; ++each) {
            if (each->second == newcomer) continue;
            if (!ahead(each->second)) return each->second;
            ++looked;
        }
        const Queue& most = from.at(held.rbegin()->second);
        return FirstBut(most.size() >= 2 ? most : all, newcomer);
    }

    /// A newcomer whose address has made no progress for a while may come before the others that it holds, or
    /// before everyone: what is turned out to make room for it is never itself. Of a queue of two at least.
    static Ticket* FirstBut(const Queue& queue, const Ticket* newcomer) {
        return queue.begin()->second != newcomer ? queue.begin()->second : std::next(queue.begin())->second;
    }

    /// Counts what the address holds after it has come (+1) or gone (-1).
    void Count(const std::string& address, int change) {
        const auto mine = from.find(address);
        const std::size_t holds = mine->second.size();
        held.erase({holds - std::size_t(change), address});
        if (holds == 0) {
            from.erase(mine);
            return;
        }
        held.insert({holds, address});
    }

    int most;
    int mostFromOne;
    WhenFull whenFull;
    Queue all;
    std::map<std::string, Queue> from;
    std::set<std::pair<std::size_t, std::string>> held;  // how many each address holds
};

/// What the sessions share. Used on the I/O thread only.
struct Site {
    Inbox& inbox;
    PageFiles files;
    WebServer::Limits limits;
    std::weak_ptr<asio::io_context> io;
    Pool strangers{limits.strangers, limits.strangersFromOne, Pool::WhenFull::TurnOutLeastProgress};
    Pool knowers{limits.knowers, limits.knowersFromOne, Pool::WhenFull::TurnAwayNewcomer};
    std::optional<HostCheck> hosts{};    // once it listens
    std::optional<StrangerWork> work{};  // once it has a thread
    int sending = 0;                     // sockets with texts or a close under way
    std::function<void()> onceSent{};    // called once `sending` is back to 0
};

/// Counts one connection against the budget of its standing for as long as it lives.
///
/// Among strangers a connection's place in the queue is the moment it last made progress: it finished a request or
/// a text that is now ours to answer, took a piece of a long answer, or was answered, after which it is the client's
/// turn again; or, before it has made any, the moment its address last made progress or first came. So the first to
/// go is the one that has kept the server waiting longest for its next step, or has waited longest for an answer that
/// the service will not give; a page file read a piece at a time is not cut short; and an address whose connections
/// are turned out before they make a step gains nothing by calling again: a newcomer's first connection, whose
/// request waits its turn at the work, is not pushed out by a crowd that only calls again and again. A browser's
/// connections make their steps within milliseconds, so they are always near the end of the queue, while a flood that
/// turns every place over still needs as many connections as the pool holds to push one of them out. Among knowers the
/// place is the moment it showed the code.
class Ticket {
public:
    Ticket(Site& at, std::string from, Guest& holder) : site(at), address(std::move(from)), guest(&holder) {
        site.work->Connect(address);
        Join(&site.strangers, site.work->LastProgress(address));
    }
    Ticket(const Ticket&) = delete;
    ~Ticket() {
        Leave();
        if (!site.work) return;  // the work goes first when the whole server does
        site.work->Cancel(turn);
        site.work->Disconnect(address);
    }

    /// Waits for a turn at the strangers' work. A step still waiting when the ticket goes, as its connection is
    /// turned out or ends, goes with it, so that a crowd of connections that the work has yet to reach holds no more
    /// than the pools do.
    void Ask(StrangerWork::Step step, Doing doing, std::size_t bytes = kLeastCost) {
        site.work->Ask(address, std::move(step), doing, turn, bytes);
    }

    /// False when the new standing has no room for it; it then holds no place at all.
    bool Promote(Standing next) {
        Leave();
        return next != Standing::KnowsCode || Join(&site.knowers, Clock::now());
    }

    /// Hands the place over to whatever now serves the connection.
    void Move(Guest& holder) { guest = &holder; }

    /// The client has finished a request or a text: it is the server's turn.
    void Owe() {
        if (!std::exchange(owed, true)) Progress();
    }

    /// The server has answered: it is the client's turn.
    void Answer() {
        if (std::exchange(owed, false)) Progress();
    }

    /// The client has taken a piece of a long answer, which is a step forward too: a page file whose pieces each wait
    /// a turn at the work is not turned out half sent, and cut short, while the client reads it.
    void Delivered() {
        if (owed) Progress();
    }

    Site& site;
    const std::string address;

private:
    /// Joins at its place, and makes room when its own address has too many by turning out the first of that address,
    /// or when the pool has, as the pool says. The newcomer itself is turned away, if at all, only by the pool's
    /// whole; false then.
    bool Join(Pool* into, Clock::time_point place) {
        pool = into;
        Pool::Queue& mine = pool->from[address];
        places = {pool->all.emplace(place, this), mine.emplace(place, this)};
        pool->Count(address, +1);
        Ticket* out = nullptr;
        if (std::ssize(mine) > pool->mostFromOne) {
            out = Pool::FirstBut(mine, this);
        } else if (std::ssize(pool->all) > pool->most) {
            if (pool->whenFull == Pool::WhenFull::TurnAwayNewcomer) {
                Leave();
                return false;
            }
            out = pool->ToTurnOut(this, [this](const Ticket* each) { return site.work->Ahead(each->address); });
        }
        if (out) {
            out->Leave();
            out->guest->TurnOut();
        }
        return true;
    }

    void Progress() {
        if (!pool || pool->whenFull != Pool::WhenFull::TurnOutLeastProgress) return;
        Pool::Queue& mine = pool->from.find(address)->second;
        const Clock::time_point now = Clock::now();
        site.work->Progressed(address, now);
        places = {Replace(pool->all, places.first, now), Replace(mine, places.second, now)};
    }

    /// Moves its place to the end, as of `now`.
    static Pool::Queue::iterator Replace(Pool::Queue& queue, Pool::Queue::iterator at, Clock::time_point now) {
        auto node = queue.extract(at);
        node.key() = now;
        return queue.insert(queue.end(), std::move(node));
    }

    void Leave() {
        if (!pool) return;
        pool->all.erase(places.first);
        pool->from.find(address)->second.erase(places.second);
        pool->Count(address, -1);
        pool = nullptr;
    }

    Guest* guest;
    Pool* pool = nullptr;
    std::pair<Pool::Queue::iterator, Pool::Queue::iterator> places;  // in all, and in its address's
    bool owed = false;
    StrangerWork::Turn turn;  // of the latest step asked for
};

class SocketSession : public std::enable_shared_from_this<SocketSession>, public Guest {
public:
    SocketSession(tcp::socket socket, std::unique_ptr<Ticket> admitted, Clock::time_point connected)
        : ticket(std::move(admitted)),
          stream(std::move(socket)),
          watch(stream.get_executor()),
          hold(stream.get_executor()),
          silence(ticket->site.limits.silence),
          due(connected + ticket->site.limits.strangerDeadline) {
        ticket->Move(*this);
    }
    ~SocketSession() {
        if (counted) --site.sending;
    }

    void Accept(const Request& request);

    /// What waits to go out to a socket not yet seated counts against its address too, so that an address's sockets
    /// that never read hold no more than one's share between them.
    void Send(std::string text) {
        if (closing) return;
        if (ticket) ticket->Answer();
        unsentBytes += text.size();
        if (unsentBytes > kMaxUnsentBytes) return Drop();
        if (standing != Standing::Seated) {
            if (!site.work->Unsent(address, std::ptrdiff_t(text.size()))) return Drop();
            countedUnsent += text.size();
        }
        unsent.push_back(std::move(text));
        CountSending();
        if (unsent.size() == 1) Write();
    }

    void Close() {
        if (std::exchange(closing, true)) return;
        CountSending();
        if (unsent.empty()) SayGoodbye();
    }

    void Promote(Standing next) {
        if (next <= standing || !ticket) return;
        standing = next;
        if (!ticket->Promote(next)) return Drop();
        if (next == Standing::Seated) {
            site.work->Seat(address);
            site.work->Unsent(address, -std::ptrdiff_t(std::exchange(countedUnsent, 0)));
            if (std::exchange(queued, false)) ReadNow();
        }
        allowance = kRates[int(next)].burst;
        due =
            next == Standing::KnowsCode ? Clock::now() + ticket->site.limits.knowerDeadline : Clock::time_point::max();
    }

    void TurnOut() override { Drop(); }

private:
    const Rate& rate() const { return kRates[int(standing)]; }

    /// A seated phone is read at once; anyone else waits for its turn at the strangers' budget.
    void Read() {
        if (standing == Standing::Seated || !ticket) return ReadNow();
        queued = true;
        error_code error;
        const Doing doing = stream.next_layer().available(error) > 0 ? Doing::Reading : Doing::Awaiting;
        ticket->Ask(
            [self = shared_from_this()] {
                if (!std::exchange(self->queued, false) || self->closing) return false;
                if (self->Piled()) {
                    self->Drop();
                    return true;
                }
                self->ReadNow();
                return true;
            },
            doing);
    }

    /// More waits unread than its standing may send at once, however long its texts: one that waited its turn
    /// sending what a page sends never has that much.
    bool Piled() {
        error_code error;
        const std::size_t waiting = stream.next_layer().available(error);
        return !error && double(waiting) > rate().burst * double(kMaxMessageBytes + kFrameHeadBytes);
    }

    void ReadNow() {
        reading = true;
        stream.async_read(buffer, [self = shared_from_this()](error_code error, std::size_t bytes) {
            self->reading = false;
            if (error) return self->Drop();
            if (self->standing != Standing::Seated && self->ticket)
                self->ticket->site.work->Charge(self->ticket->address, bytes);
            self->Arrive();
        });
    }

    /// Judged as it arrives, so that what one socket does costs no other its place.
    void Arrive() {
        const Clock::time_point now = Clock::now();
        heard = now;
        TakeAllowance(now);
        std::string text = beast::buffers_to_string(buffer.data());
        buffer.clear();
        if (!stream.got_text()) return Drop();
        if (standing == Standing::Stranger && ticket) ticket->Owe();
        if (allowance >= 0) return Offer(std::move(text));
        if (standing != Standing::Seated) return Drop();
        Hold(std::move(text),
             std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(-allowance / rate().perSecond)));
    }

    /// Counts a packet against its standing's rate.
    void TakeAllowance(Clock::time_point now) {
        const std::chrono::duration<double> rested = now - std::exchange(refilled, now);
        allowance = std::min(rate().burst, allowance + rested.count() * rate().perSecond) - 1;
    }

    /// Before a seat, a ping or a pong from the client is a packet as a text is, and it and the pong that answers it
    /// are charged to the strangers' work as any step is, so that the protocol's own frames are no way past the
    /// budget. They are answered within the read that their socket's turn began, so one beyond the rate drops it.
    void Control(websocket::frame_type kind, std::size_t bytes) {
        if (kind == websocket::frame_type::close || standing == Standing::Seated || !ticket || closing) return;
        const std::size_t answer = kind == websocket::frame_type::ping ? std::max(kLeastCost, bytes) : 0;
        site.work->Spend(address, std::max(kLeastCost, bytes) + answer);
        TakeAllowance(Clock::now());
        if (allowance < 0) asio::post(stream.get_executor(), [self = shared_from_this()] { self->Drop(); });
    }

    void Offer(std::string text) {
        if (Post(Inbox::Arrival::Kind::Text, text)) return Read();
        if (standing != Standing::Seated) return Drop();
        Hold(std::move(text), kInboxRetry);
    }

    /// Reads nothing more for a while: the phone waits, and its network with it, but it keeps its seat.
    void Hold(std::string text, Clock::duration wait) {
        held = true;
        hold.expires_after(wait);
        hold.async_wait([self = shared_from_this(), text = std::move(text)](error_code error) mutable {
            self->held = false;
            if (error || self->closing) return self->Drop();
            self->heard = Clock::now();
            self->Offer(std::move(text));
        });
    }

    /// Closes the socket when its standing's deadline has passed or the page has fallen silent.
    void Watch() {
        watch.expires_at(std::min(due, heard + silence));
        watch.async_wait([self = shared_from_this()](error_code error) {
            if (error || self->dropped) return;
            const Clock::time_point now = Clock::now();
            if (self->held) self->heard = now;
            if (now >= self->due || now >= self->heard + self->silence) return self->Drop();
            self->Watch();
        });
    }

    /// To a socket not seated, each text is charged as it goes out.
    void Write() {
        stream.async_write(asio::buffer(unsent.front()), [self = shared_from_this()](error_code error, std::size_t) {
            if (error) return self->Drop();
            const std::size_t sent = self->unsent.front().size();
            self->unsentBytes -= sent;
            self->unsent.pop_front();
            if (const std::size_t counted = std::min(sent, self->countedUnsent); counted > 0) {
                self->countedUnsent -= counted;
                self->site.work->Unsent(self->address, -std::ptrdiff_t(counted));
                self->site.work->Spend(self->address, counted);
            }
            if (!self->unsent.empty()) return self->Write();
            if (self->closing) return self->SayGoodbye();
            self->CountSending();
        });
    }

    void SayGoodbye() {
        stream.async_close(websocket::close_code::normal, [self = shared_from_this()](error_code) { self->Drop(); });
    }

    /// A pending read fails in turn and reports the end; without one, it is reported here.
    void Drop() {
        closing = dropped = true;
        error_code ignored;
        stream.next_layer().close(ignored);
        watch.cancel();
        hold.cancel();
        site.work->Unsent(address, -std::ptrdiff_t(std::exchange(countedUnsent, 0)));
        ticket.reset();
        queued = false;
        if (standing == Standing::Seated && !std::exchange(unseated, true)) site.work->Unseat(address);
        if (!reading && !held && connection && !std::exchange(ended, true)) Post(Inbox::Arrival::Kind::Closed);
        CountSending();
    }

    /// Whether the phone is still to get something, for WebServer::Drain: texts, or the close that it was asked for,
    /// which is done once the page has answered it, and so has read everything before it.
    void CountSending() {
        const bool now = !dropped && (closing || !unsent.empty());
        if (now == std::exchange(counted, now)) return;
        site.sending += now ? 1 : -1;
        if (site.sending == 0 && site.onceSent) std::exchange(site.onceSent, nullptr)();
    }

    bool Post(Inbox::Arrival::Kind kind, std::string text = {}) {
        return inbox.Post({kind, connection, std::move(text)});
    }

    std::unique_ptr<Ticket> ticket;
    Site& site = ticket->site;
    const std::string address = ticket->address;
    Inbox& inbox = site.inbox;
    websocket::stream<tcp::socket, false> stream;
    asio::steady_timer watch;
    asio::steady_timer hold;
    const Clock::duration silence;
    beast::flat_buffer buffer;
    ConnectionPtr connection;
    std::deque<std::string> unsent;
    std::size_t unsentBytes = 0;
    std::size_t countedUnsent = 0;  // of those, against the address while it is not seated
    Standing standing = Standing::Stranger;
    double allowance = kRates[0].burst;
    Clock::time_point refilled = Clock::now();
    Clock::time_point heard = Clock::now();
    Clock::time_point due;
    bool closing = false;
    bool dropped = false;
    bool reading = false;
    bool held = false;
    bool queued = false;  // for the strangers' budget, to read
    bool unseated = false;
    bool ended = false;
    bool counted = false;  // in site.sending
};

/// The main thread's handle on a session, which it may outlive, as it may the whole server.
class SocketConnection : public Connection {
public:
    SocketConnection(const Ticket& ticket, std::weak_ptr<SocketSession> of)
        : Connection(ticket.address), io(ticket.site.io), session(std::move(of)) {}

    void Send(std::string text) override {
        OnIoThread([text = std::move(text)](SocketSession& live) mutable { live.Send(std::move(text)); });
    }
    void Close() override { OnIoThread(&SocketSession::Close); }
    void Promote(Standing standing) override {
        OnIoThread([standing](SocketSession& live) { live.Promote(standing); });
    }

private:
    void OnIoThread(std::function<void(SocketSession&)> call) {
        const auto context = io.lock();
        if (!context) return;
        asio::post(*context, [weak = session, call = std::move(call)] {
            if (const auto live = weak.lock()) call(*live);
        });
    }

    std::weak_ptr<asio::io_context> io;
    std::weak_ptr<SocketSession> session;
};

void SocketSession::Accept(const Request& request) {
    // Silence is judged by the watch below, on texts alone: a client library answers protocol pings by itself.
    stream.set_option(
        websocket::stream_base::timeout{ticket->site.limits.strangerDeadline, websocket::stream_base::none(), false});
    stream.read_message_max(kMaxMessageBytes);
    stream.control_callback(
        [this](websocket::frame_type kind, beast::string_view payload) { Control(kind, payload.size()); });
    stream.auto_fragment(false);
    stream.async_accept(request, [self = shared_from_this()](error_code error) {
        if (error || self->closing) return self->Drop();
        self->ticket->Answer();
        self->connection = std::make_shared<SocketConnection>(*self->ticket, self);
        self->heard = Clock::now();
        if (!self->Post(Inbox::Arrival::Kind::Opened)) {
            self->connection.reset();  // the service never heard of it, so it hears of no end either
            return self->Drop();
        }
        self->Watch();
        self->Read();
    });
}

class HttpSession : public std::enable_shared_from_this<HttpSession>, public Guest {
public:
    HttpSession(tcp::socket socket, Site& site, std::string from)
        : ticket(std::make_unique<Ticket>(site, std::move(from), *this)),
          stream(std::move(socket)),
          cutOff(stream.get_executor()),
          pause(stream.get_executor()),
          connected(Clock::now()),
          deadline(connected + site.limits.strangerDeadline) {}

    /// The deadline holds whatever the client sends: pipelined requests wait in the buffer and are read without the
    /// stream's own timer ever running out, so a timer of the session's own closes it. An answer under way when it
    /// comes is finished first, as long as the client takes it, and no request is read after it: a browser asks for
    /// its fonts late on a connection that it keeps, and a font cut short is lost to the page, where one that was
    /// never asked on a closed connection is asked again on a new one.
    void Start() {
        cutOff.expires_at(deadline);
        cutOff.async_wait([weak = weak_from_this()](error_code error) {
            if (const auto self = weak.lock(); self && !error) {
                if (self->serializer) return void(self->last = true);
                self->TurnOut();
            }
        });
        Read();
    }

    void TurnOut() override {
        ticket.reset();
        cutOff.cancel();
        pause.cancel();
        error_code ignored;
        stream.socket().close(ignored);
    }

private:
    /// Waits for its turn at the strangers' budget, to read the next request.
    void Read() {
        error_code error;
        const Doing doing =
            buffer.size() > 0 || stream.socket().available(error) > 0 ? Doing::Reading : Doing::Awaiting;
        ticket->Ask(
            [self = shared_from_this()] {
                if (!self->ticket) return false;
                self->ReadNow();
                return true;
            },
            doing);
    }

    void ReadNow() {
        request = {};
        stream.expires_at(deadline);
        http::async_read(stream, buffer, request, [self = shared_from_this()](error_code error, std::size_t bytes) {
            if (error || !self->ticket) return;
            self->ticket->site.work->Charge(self->ticket->address, bytes);
            self->Answer();
        });
    }

    void Answer() {
        if (!ticket) return;
        host = ticket->site.hosts->Spell(Field(http::field::host));
        if (!host) return Respond(http::status::misdirected_request);
        if (request.method() != http::verb::get) return Respond(http::status::method_not_allowed);
        if (websocket::is_upgrade(request)) return Upgrade();
        const PageFiles::File* file = ticket->site.files.Find({request.target().data(), request.target().size()});
        Respond(file ? http::status::ok : http::status::not_found, file);
    }

    void Upgrade() {
        if (request.target() != "/socket") return Respond(http::status::not_found);
        // Only a page that this server served, under the name it was asked by, may open a socket.
        const std::string_view origin = Field(http::field::origin);
        constexpr std::string_view kScheme = "http://";
        if (!origin.starts_with(kScheme) || ticket->site.hosts->Spell(origin.substr(kScheme.size())) != host) {
            return Respond(http::status::forbidden);
        }
        cutOff.cancel();  // the socket keeps the deadline
        ticket->Owe();
        std::make_shared<SocketSession>(stream.release_socket(), std::move(ticket), connected)->Accept(request);
    }

    std::string_view Field(http::field field) const {
        const auto value = request[field];
        return {value.data(), value.size()};
    }

    void Respond(http::status status, const PageFiles::File* file = nullptr) {
        response = {status, request.version()};
        // A client that asks amiss has no next request worth a turn: it must call again for one.
        response.keep_alive(status == http::status::ok && request.keep_alive());
        if (file) {
            ticket->site.work->Paged(ticket->address, file->number);
            response.set(http::field::content_type, std::string(file->contentType));
            response.set(http::field::cache_control, "no-cache");
            response.set("X-Content-Type-Options", "nosniff");
            response.set("Content-Security-Policy",
                         "default-src 'self'; frame-ancestors 'none'; connect-src ws://" + *host);
            response.body() = {file->bytes.data(), file->bytes.size()};
        }
        response.prepare_payload();
        Send();
    }

    /// Waits, when the address has spent its page allowance, for as long as it takes to earn the response back; until
    /// then the request is not counted as progress. Then the answer goes out a piece at a time, each waiting its turn
    /// at the strangers' budget and charged as it is taken, so that a client that reads slowly or not at all costs
    /// what it took, and a newcomer waits behind no more than a piece of anyone's.
    void Send() {
        const std::size_t bytes = std::max(kLeastCost, response.body().size());
        if (const Clock::duration wait = ticket->site.work->PageWait(ticket->address, bytes);
            wait > Clock::duration{}) {
            pause.expires_after(wait);
            pause.async_wait([self = shared_from_this()](error_code error) {
                if (!error && self->ticket) self->Send();
            });
            return;
        }
        ticket->Owe();
        serializer.emplace(response);
        serializer->limit(kAnswerPieceBytes);
        SendPiece();
    }

    void SendPiece() {
        ticket->Ask(
            [self = shared_from_this()] {
                if (!self->ticket) return false;
                // What the client takes, a piece at a time, each within a deadline of its own: one that reads
                // too slowly or not at all goes as it would have gone by the connection's.
                self->stream.expires_after(self->ticket->site.limits.strangerDeadline);
                http::async_write_some(self->stream, *self->serializer,
                                       [self](error_code error, std::size_t bytes) { self->Sent(error, bytes); });
                return true;
            },
            Answering(), std::min(kAnswerPieceBytes, kLeastCost + response.body().size()));
    }

    /// What a piece of the answer is to the strangers' work: a page file's, or an error's.
    Doing Answering() const { return response.body().empty() ? Doing::Sending : Doing::Paging; }

    void Sent(error_code error, std::size_t bytes) {
        if (error || !ticket) return;
        ticket->site.work->Charge(ticket->address, bytes, Answering());
        if (!serializer->is_done()) {
            ticket->Delivered();
            return SendPiece();
        }
        ticket->Answer();
        serializer.reset();
        if (last) return TurnOut();
        if (response.keep_alive()) Read();
    }

    std::unique_ptr<Ticket> ticket;
    beast::tcp_stream stream;
    asio::steady_timer cutOff;
    asio::steady_timer pause;
    const Clock::time_point connected;
    const Clock::time_point deadline;  // a page loads within it; a later request comes on a new connection
    beast::flat_buffer buffer;
    Request request;
    std::optional<std::string> host;  // our own spelling of it
    http::response<http::span_body<const char>> response;
    std::optional<http::response_serializer<http::span_body<const char>>> serializer;  // while an answer is under way
    bool last = false;  // the deadline has passed during the answer: the connection closes once it is sent
};

/// Makes room among the process's descriptors for every place the budgets give, which the usual soft limit of 1024
/// does not; never lowers it.
void RaiseDescriptorLimit(const WebServer::Limits& limits) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    const rlim_t wanted = rlim_t(limits.strangers) + rlim_t(limits.knowers) + kDescriptorsBeside;
    if (limit.rlim_cur >= wanted) return;
    limit.rlim_cur = std::min(wanted, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

class WebServer::Listener {
public:
    Listener(Inbox& inbox, PageFiles files, const std::string& bindAddress, std::optional<int> port, Limits limits)
        : site{inbox, std::move(files), limits} {
        site.io = io;
        RaiseDescriptorLimit(limits);
        error_code error;
        const asio::ip::address address = asio::ip::make_address(bindAddress, error);
        if (error) throw std::runtime_error(fmt::format("\"{}\" is not an address to listen on", bindAddress));
        error = Listen(address, port.value_or(kUsualPort));
        if (error == asio::error::address_in_use && !port) error = Listen(address, 0);
        if (error) {
            throw std::runtime_error(fmt::format("cannot listen for phones on {} port {}: {}", bindAddress,
                                                 port.value_or(kUsualPort), error.message()));
        }
        endpoint = acceptor.local_endpoint();
        site.hosts.emplace(endpoint.address(), endpoint.port());
        site.work.emplace(io->get_executor(), limits);
        Accept();
        thread = std::thread([this] { io->run(); });
    }

    bool Drain(std::chrono::milliseconds patience) {
        const auto sent = std::make_shared<std::promise<void>>();
        std::future<void> done = sent->get_future();
        // Behind what the service has handed over already, which the thread takes in turn.
        asio::post(*io, [this, sent] {
            if (site.sending == 0) return sent->set_value();
            site.onceSent = [sent] { sent->set_value(); };
        });
        return done.wait_for(patience) == std::future_status::ready;
    }

    ~Listener() {
        io->stop();
        thread.join();
        site.work.reset();  // its timer goes before the context
    }

    tcp::endpoint endpoint;

private:
    error_code Listen(const asio::ip::address& address, int port) {
        const tcp::endpoint wanted(address, static_cast<unsigned short>(port));
        error_code error;
        acceptor.close(error);
        acceptor.open(wanted.protocol(), error);
        if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        // What a client may send before it is read stays small: a flood of pipelined requests then waits on its own
        // side, and a socket closed unread costs this thread nothing to free.
        if (!error) acceptor.set_option(asio::socket_base::receive_buffer_size(kReceiveBufferBytes), error);
        if (!error) acceptor.bind(wanted, error);
        if (!error) acceptor.listen(tcp::acceptor::max_listen_connections, error);
        return error;
    }

    void Accept() {
        acceptor.async_accept([this](error_code error, tcp::socket socket) {
            if (!error) {
                Admit(std::move(socket));
                return Accept();
            }
            // Out of descriptors, most likely: trying again at once would spin.
            retry.expires_after(kAcceptRetry);
            retry.async_wait([this](error_code) { Accept(); });
        });
    }

    void Admit(tcp::socket socket) {
        error_code error;
        const std::string from = socket.remote_endpoint(error).address().to_string();
        if (error) return;
        socket.set_option(tcp::no_delay(true), error);
        std::make_shared<HttpSession>(std::move(socket), site, from)->Start();
    }

    Site site;  // outlives the context, whose pending handlers own the sessions
    std::shared_ptr<asio::io_context> io = std::make_shared<asio::io_context>(1);
    tcp::acceptor acceptor{*io};
    asio::steady_timer retry{*io};
    std::thread thread;
};

WebServer::WebServer(Inbox& inbox, PageFiles files, const std::string& bindAddress, std::optional<int> port)
    : WebServer(inbox, std::move(files), bindAddress, port, Limits{}) {}

WebServer::WebServer(Inbox& inbox, PageFiles files, const std::string& bindAddress, std::optional<int> port,
                     Limits limits)
    : listener(std::make_unique<Listener>(inbox, std::move(files), bindAddress, port, limits)) {}

WebServer::~WebServer() = default;

bool WebServer::Drain(std::chrono::milliseconds patience) { return listener->Drain(patience); }

int WebServer::Port() const { return listener->endpoint.port(); }

std::string WebServer::PublicAddress() const {
    const asio::ip::address bound = listener->endpoint.address();
    if (bound.is_unspecified()) return fmt::format("{}:{}", FindLanAddress(), Port());
    return bound.is_v6() ? fmt::format("[{}]:{}", bound.to_string(), Port())
                         : fmt::format("{}:{}", bound.to_string(), Port());
}

}  // namespace palisk
