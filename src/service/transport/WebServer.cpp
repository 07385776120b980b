#include "service/transport/WebServer.h"

#include <fmt/core.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <thread>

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
using namespace std::chrono_literals;

constexpr int kMaxConnections = 256;
constexpr int kMaxConnectionsPerAddress = 64;
constexpr std::size_t kMaxMessageBytes = 1024;
constexpr std::size_t kMaxUnsentBytes = 1 << 20;
constexpr double kMessagesPerSecond = 250;
constexpr double kMessageBurst = 750;  // what a pad piles up during a few seconds of bad Wi-Fi
constexpr auto kRequestTimeout = 10s;
constexpr auto kSilenceTimeout = 4s;  // a ping goes out half way
constexpr auto kAcceptRetry = 100ms;

/// What the sessions share. Used on the I/O thread only.
struct Site {
    Inbox& inbox;
    PageFiles files;
    std::weak_ptr<asio::io_context> io;
    std::map<std::string, int> connectionsFrom;
    int connections = 0;
};

/// Counts one connection against the limits for as long as it lives.
class Ticket {
public:
    Ticket(Site& at, std::string from) : site(at), address(std::move(from)) {
        ++site.connections;
        ++site.connectionsFrom[address];
    }
    Ticket(const Ticket&) = delete;
    ~Ticket() {
        --site.connections;
        if (--site.connectionsFrom[address] == 0) site.connectionsFrom.erase(address);
    }

    bool IsValid() const {
        return site.connections <= kMaxConnections && site.connectionsFrom.at(address) <= kMaxConnectionsPerAddress;
    }

    Site& site;
    const std::string address;
};

class SocketSession : public std::enable_shared_from_this<SocketSession> {
public:
    SocketSession(tcp::socket socket, std::unique_ptr<Ticket> admitted)
        : ticket(std::move(admitted)), stream(std::move(socket)) {}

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

private:
    void Read() {
        stream.async_read(buffer, [self = shared_from_this()](error_code error, std::size_t) {
            if (!error && self->Deliver()) return self->Read();
            self->Drop();
            self->Post(Inbox::Arrival::Kind::Closed);
        });
    }

    bool Deliver() {
        const Clock::time_point now = Clock::now();
        const std::chrono::duration<double> rested = now - std::exchange(lastMessage, now);
        allowance = std::min(kMessageBurst, allowance + rested.count() * kMessagesPerSecond) - 1;
        std::string text = beast::buffers_to_string(buffer.data());
        buffer.clear();
        return allowance >= 0 && stream.got_text() && Post(Inbox::Arrival::Kind::Text, std::move(text));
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

    /// The pending read fails in turn, and reports the end.
    void Drop() {
        closing = true;
        error_code ignored;
        stream.next_layer().close(ignored);
    }

    bool Post(Inbox::Arrival::Kind kind, std::string text = {}) {
        return ticket->site.inbox.Post({kind, connection, std::move(text)});
    }

    std::unique_ptr<Ticket> ticket;
    websocket::stream<tcp::socket, false> stream;
    beast::flat_buffer buffer;
    ConnectionPtr connection;
    std::deque<std::string> unsent;
    std::size_t unsentBytes = 0;
    double allowance = kMessageBurst;
    Clock::time_point lastMessage = Clock::now();
    bool closing = false;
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
    stream.set_option(websocket::stream_base::timeout{kRequestTimeout, kSilenceTimeout, true});
    stream.read_message_max(kMaxMessageBytes);
    stream.auto_fragment(false);
    stream.async_accept(request, [self = shared_from_this()](error_code error) {
        if (error) return;
        self->connection = std::make_shared<SocketConnection>(*self->ticket, self);
        self->Post(Inbox::Arrival::Kind::Opened);
        self->Read();
    });
}

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket socket, std::unique_ptr<Ticket> admitted)
        : ticket(std::move(admitted)), stream(std::move(socket)) {}

    void Read() {
        request = {};
        stream.expires_after(kRequestTimeout);
        http::async_read(stream, buffer, request, [self = shared_from_this()](error_code error, std::size_t) {
            if (!error) self->Answer();
        });
    }

private:
    void Answer() {
        if (request.method() != http::verb::get) return Respond(http::status::method_not_allowed);
        if (websocket::is_upgrade(request)) return Upgrade();
        const PageFiles::File* file = ticket->site.files.Find({request.target().data(), request.target().size()});
        Respond(file ? http::status::ok : http::status::not_found, file);
    }

    void Upgrade() {
        if (request.target() != "/socket") return Respond(http::status::not_found);
        if (request[http::field::origin] != "http://" + Host()) return Respond(http::status::forbidden);
        std::make_shared<SocketSession>(stream.release_socket(), std::move(ticket))->Accept(request);
    }

    void Respond(http::status status, const PageFiles::File* file = nullptr) {
        response = {status, request.version()};
        response.keep_alive(request.keep_alive());
        if (file) {
            response.set(http::field::content_type, std::string(file->contentType));
            response.set(http::field::cache_control, "no-cache");
            response.set("X-Content-Type-Options", "nosniff");
            response.set("Content-Security-Policy",
                         "default-src 'self'; frame-ancestors 'none'; connect-src ws://" + Host());
            response.body() = {file->bytes.data(), file->bytes.size()};
        }
        response.prepare_payload();
        stream.expires_after(kRequestTimeout);
        http::async_write(stream, response, [self = shared_from_this()](error_code error, std::size_t) {
            if (!error && self->response.keep_alive()) self->Read();
        });
    }

    std::string Host() const { return std::string(request[http::field::host]); }

    std::unique_ptr<Ticket> ticket;
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    Request request;
    http::response<http::span_body<const char>> response;
};

}  // namespace

class WebServer::Listener {
public:
    Listener(Inbox& inbox, PageFiles files, const std::string& bindAddress, std::optional<int> port)
        : site{inbox, std::move(files)} {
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
        auto ticket = std::make_unique<Ticket>(site, socket.remote_endpoint(error).address().to_string());
        if (error || !ticket->IsValid()) return;
        socket.set_option(tcp::no_delay(true), error);
        std::make_shared<HttpSession>(std::move(socket), std::move(ticket))->Read();
    }

    Site site;  // outlives the context, whose pending handlers own the sessions
    std::shared_ptr<asio::io_context> io = std::make_shared<asio::io_context>(1);
    tcp::acceptor acceptor{*io};
    asio::steady_timer retry{*io};
    std::thread thread;
};

WebServer::WebServer(Inbox& inbox, PageFiles files, const std::string& bindAddress, std::optional<int> port)
    : listener(std::make_unique<Listener>(inbox, std::move(files), bindAddress, port)) {}

WebServer::~WebServer() = default;

int WebServer::Port() const { return listener->endpoint.port(); }

std::string WebServer::PublicAddress() const {
    const asio::ip::address bound = listener->endpoint.address();
    if (bound.is_unspecified()) return fmt::format("{}:{}", FindLanAddress(), Port());
    return bound.is_v6() ? fmt::format("[{}]:{}", bound.to_string(), Port())
                         : fmt::format("{}:{}", bound.to_string(), Port());
}

}  // namespace palisk
