#include "service/transport/WebServer.h"

#include <fmt/core.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <list>
#include <thread>

#include "service/transport/HostCheck.h"
#include "service/transport/LanAddress.h"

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
using namespace std::chrono_literals;

constexpr std::size_t kMaxMessageBytes = 1024;
constexpr std::size_t kMaxUnsentBytes = 1 << 20;
constexpr auto kAcceptRetry = 100ms;
constexpr auto kInboxRetry = 10ms;  // for a seated phone whose texts wait in a full inbox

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

/// The connections of one standing, oldest first for each address.
struct Pool {
    int most;
    int mostFromOne;
    std::map<std::string, std::list<Ticket*>> from;
    int count = 0;
};

/// What the sessions share. Used on the I/O thread only.
struct Site {
    Inbox& inbox;
    PageFiles files;
    WebServer::Limits limits;
    std::weak_ptr<asio::io_context> io;
    Pool strangers{limits.strangers, limits.strangersFromOne};
    Pool knowers{limits.knowers, limits.knowersFromOne};
    std::optional<HostCheck> hosts;  // once it listens
};

/// Counts one connection against the budget of its standing for as long as it lives.
class Ticket {
public:
    Ticket(Site& at, std::string from, Guest& holder) : site(at), address(std::move(from)), guest(&holder) {
        Join(&site.strangers);
    }
    Ticket(const Ticket&) = delete;
    ~Ticket() { Leave(); }

    void Promote(Standing next) {
        Leave();
        if (next == Standing::KnowsCode) Join(&site.knowers);
    }

    /// Hands the place over to whatever now serves the connection.
    void Move(Guest& holder) { guest = &holder; }

    Site& site;
    const std::string address;

private:
    /// Joins at the end, and makes room by turning out the oldest of its own address when that has too many, or else
    /// the oldest of the address that holds most, or of the oldest among those that hold as many. The newcomer itself
    /// always stays.
    void Join(Pool* into) {
        pool = into;
        since = Clock::now();
        std::list<Ticket*>& mine = pool->from[address];
        place = mine.insert(mine.end(), this);
        ++pool->count;
        const std::list<Ticket*>* crowd = nullptr;
        if (std::ssize(mine) > pool->mostFromOne) {
            crowd = &mine;
        } else if (pool->count > pool->most) {
            for (const auto& [from, tickets] : pool->from) {
                if (tickets.front() == this) continue;
                const bool more = crowd && tickets.size() > crowd->size();
                const bool asMany = crowd && tickets.size() == crowd->size();
                if (!crowd || more || (asMany && tickets.front()->since < crowd->front()->since)) crowd = &tickets;
            }
        }
        if (!crowd || crowd->front() == this) return;
        Ticket& oldest = *crowd->front();
        oldest.Leave();
        oldest.guest->TurnOut();
    }

    void Leave() {
        if (!pool) return;
        const auto tickets = pool->from.find(address);
        tickets->second.erase(place);
        if (tickets->second.empty()) pool->from.erase(tickets);
        --pool->count;
        pool = nullptr;
    }

    Guest* guest;
    Pool* pool = nullptr;
    std::list<Ticket*>::iterator place;
    Clock::time_point since;  // of joining the pool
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

    void Accept(const Request& request);

    void Send(std::string text) {
        if (closing) return;
        unsentBytes += text.size();
        if (unsentBytes > kMaxUnsentBytes) return Drop();
        unsent.push_back(std::move(text));
        if (unsent.size() == 1) Write();
    }

    void Close() {
        if (!std::exchange(closing, true) && unsent.empty()) SayGoodbye();
    }

    void Promote(Standing next) {
        if (next <= standing || !ticket) return;
        standing = next;
        ticket->Promote(next);
        allowance = kRates[int(next)].burst;
        due =
            next == Standing::KnowsCode ? Clock::now() + ticket->site.limits.knowerDeadline : Clock::time_point::max();
    }

    void TurnOut() override { Drop(); }

private:
    const Rate& rate() const { return kRates[int(standing)]; }

    void Read() {
        reading = true;
        stream.async_read(buffer, [self = shared_from_this()](error_code error, std::size_t) {
            self->reading = false;
            if (error) return self->Drop();
            self->Arrive();
        });
    }

    /// Judged as it arrives, so that what one socket does costs no other its place.
    void Arrive() {
        const Clock::time_point now = Clock::now();
        heard = now;
        const std::chrono::duration<double> rested = now - std::exchange(refilled, now);
        allowance = std::min(rate().burst, allowance + rested.count() * rate().perSecond) - 1;
        std::string text = beast::buffers_to_string(buffer.data());
        buffer.clear();
        if (!stream.got_text()) return Drop();
        if (allowance >= 0) return Offer(std::move(text));
        if (standing != Standing::Seated) return Drop();
        Hold(std::move(text),
             std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(-allowance / rate().perSecond)));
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

    void Write() {
        stream.async_write(asio::buffer(unsent.front()), [self = shared_from_this()](error_code error, std::size_t) {
            if (error) return self->Drop();
            self->unsentBytes -= self->unsent.front().size();
            self->unsent.pop_front();
            if (!self->unsent.empty()) return self->Write();
            if (self->closing) self->SayGoodbye();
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
        ticket.reset();
        if (!reading && !held && connection && !std::exchange(ended, true)) Post(Inbox::Arrival::Kind::Closed);
    }

    bool Post(Inbox::Arrival::Kind kind, std::string text = {}) {
        return inbox.Post({kind, connection, std::move(text)});
    }

    std::unique_ptr<Ticket> ticket;
    Inbox& inbox = ticket->site.inbox;
    websocket::stream<tcp::socket, false> stream;
    asio::steady_timer watch;
    asio::steady_timer hold;
    const Clock::duration silence;
    beast::flat_buffer buffer;
    ConnectionPtr connection;
    std::deque<std::string> unsent;
    std::size_t unsentBytes = 0;
    Standing standing = Standing::Stranger;
    double allowance = kRates[0].burst;
    Clock::time_point refilled = Clock::now();
    Clock::time_point heard = Clock::now();
    Clock::time_point due;
    bool closing = false;
    bool dropped = false;
    bool reading = false;
    bool held = false;
    bool ended = false;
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
    stream.auto_fragment(false);
    stream.async_accept(request, [self = shared_from_this()](error_code error) {
        if (error || self->closing) return self->Drop();
        self->connection = std::make_shared<SocketConnection>(*self->ticket, self);
        self->heard = Clock::now();
        self->Post(Inbox::Arrival::Kind::Opened);
        self->Watch();
        self->Read();
    });
}

class HttpSession : public std::enable_shared_from_this<HttpSession>, public Guest {
public:
    HttpSession(tcp::socket socket, Site& site, std::string from)
        : ticket(std::make_unique<Ticket>(site, std::move(from), *this)),
          stream(std::move(socket)),
          connected(Clock::now()),
          deadline(connected + site.limits.strangerDeadline) {}

    void Read() {
        request = {};
        stream.expires_at(deadline);
        http::async_read(stream, buffer, request, [self = shared_from_this()](error_code error, std::size_t) {
            if (!error) self->Answer();
        });
    }

    void TurnOut() override {
        ticket.reset();
        error_code ignored;
        stream.socket().close(ignored);
    }

private:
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
        std::make_shared<SocketSession>(stream.release_socket(), std::move(ticket), connected)->Accept(request);
    }

    std::string_view Field(http::field field) const {
        const auto value = request[field];
        return {value.data(), value.size()};
    }

    void Respond(http::status status, const PageFiles::File* file = nullptr) {
        response = {status, request.version()};
        response.keep_alive(request.keep_alive() && host.has_value());
        if (file) {
            response.set(http::field::content_type, std::string(file->contentType));
            response.set(http::field::cache_control, "no-cache");
            response.set("X-Content-Type-Options", "nosniff");
            response.set("Content-Security-Policy",
                         "default-src 'self'; frame-ancestors 'none'; connect-src ws://" + *host);
            response.body() = {file->bytes.data(), file->bytes.size()};
        }
        response.prepare_payload();
        stream.expires_at(deadline);
        http::async_write(stream, response, [self = shared_from_this()](error_code error, std::size_t) {
            if (!error && self->response.keep_alive()) self->Read();
        });
    }

    std::unique_ptr<Ticket> ticket;
    beast::tcp_stream stream;
    const Clock::time_point connected;
    const Clock::time_point deadline;  // a page loads within it; a later request comes on a new connection
    beast::flat_buffer buffer;
    Request request;
    std::optional<std::string> host;  // our own spelling of it
    http::response<http::span_body<const char>> response;
};

}  // namespace

class WebServer::Listener {
public:
    Listener(Inbox& inbox, PageFiles files, const std::string& bindAddress, std::optional<int> port, Limits limits)
        : site{inbox, std::move(files), limits} {
        site.io = io;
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
        Accept();
        thread = std::thread([this] { io->run(); });
    }

    ~Listener() {
        io->stop();
        thread.join();
    }

    tcp::endpoint endpoint;

private:
    error_code Listen(const asio::ip::address& address, int port) {
        const tcp::endpoint wanted(address, static_cast<unsigned short>(port));
        error_code error;
        acceptor.close(error);
        acceptor.open(wanted.protocol(), error);
        if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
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
        std::make_shared<HttpSession>(std::move(socket), site, from)->Read();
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

int WebServer::Port() const { return listener->endpoint.port(); }

std::string WebServer::PublicAddress() const {
    const asio::ip::address bound = listener->endpoint.address();
    if (bound.is_unspecified()) return fmt::format("{}:{}", FindLanAddress(), Port());
    return bound.is_v6() ? fmt::format("[{}]:{}", bound.to_string(), Port())
                         : fmt::format("{}:{}", bound.to_string(), Port());
}

}  // namespace palisk
