#include "service/transport/WebServer.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <malloc.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include <deque>
#include <set>
#include <thread>

#include "engine/assets/Files.h"
#include "harness/Harness.h"
#include "phones/WireClient.h"
#include "service/transport/HostCheck.h"
#include "service/transport/LanAddress.h"
#include "service/transport/LocalSocket.h"
#include "service/transport/StrangerWork.h"

namespace palisk::test {
namespace {

using namespace std::chrono_literals;
using Kind = Inbox::Arrival::Kind;
using Standing = Connection::Standing;

/// Short enough that a test sees each deadline pass, while a stall of the machine is far shorter than any of them.
const WebServer::Limits kQuick{.strangers = 6,
                               .strangersFromOne = 3,
                               .knowers = 4,
                               .knowersFromOne = 2,
                               .strangerDeadline = 1s,
                               .knowerDeadline = 2s,
                               .silence = 3s,
                               .pageBurstBytes = 16 << 10,
                               .pageBytesPerSecond = 8 << 10};

/// Budgets as small, but deadlines that no test sees pass.
const WebServer::Limits kPatient = [] {
    WebServer::Limits limits = kQuick;
    limits.strangerDeadline = limits.knowerDeadline = limits.silence = 60s;
    return limits;
}();

/// The head of the answer to a GET that names this Host; empty when the server hung up first.
std::string Head(int port, std::string_view host, std::string_view target = "/", std::string_view moreHeaders = {}) {
    const int line = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in server{AF_INET, htons(std::uint16_t(port)), {htonl(INADDR_LOOPBACK)}};
    std::string head;
    if (connect(line, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0) {
        const std::string request = fmt::format("GET {} HTTP/1.1\r\nHost: {}\r\n{}\r\n", target, host, moreHeaders);
        send(line, request.data(), request.size(), MSG_NOSIGNAL);
        char byte;
        while (!head.ends_with("\r\n\r\n") && recv(line, &byte, 1, MSG_WAITALL) == 1) head += byte;
    }
    close(line);
    return head;
}

/// All that the server sends on one connection after these bytes, until it hangs up or a few seconds have passed.
std::string AnswersTo(int port, std::string_view requests) {
    const int line = socket(AF_INET, SOCK_STREAM, 0);
    const timeval patience{.tv_sec = 5, .tv_usec = 0};
    setsockopt(line, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const sockaddr_in server{AF_INET, htons(std::uint16_t(port)), {htonl(INADDR_LOOPBACK)}};
    std::string answers;
    if (connect(line, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0) {
        send(line, requests.data(), requests.size(), MSG_NOSIGNAL);
        char bytes[4096];
        for (ssize_t count; (count = recv(line, bytes, sizeof bytes, 0)) > 0;)
            answers.append(bytes, std::size_t(count));
    }
    close(line);
    return answers;
}

class WebServerTest : public testing::Test {
protected:
    static PageFiles Page() {
        for (const char* file : {"page/index.html", "page/js/main.js", "page/notes.txt", "secret.html"}) {
            Files::WriteSafely(ScratchFolder() / file, file);
        }
        PageFiles files;
        files.AddFolder("/", ScratchFolder() / "page");
        return files;
    }

    /// Takes from the inbox until the condition holds of all taken so far, for a few seconds at most.
    bool AwaitAll(const std::function<bool()>& condition) {
        for (int tries = 0; tries < 5000 && !condition(); ++tries) {
            std::this_thread::sleep_for(1ms);
            std::ranges::move(inbox.Take(), std::back_inserter(taken));
        }
        return condition();
    }

    /// All that arrives up to the first arrival of that kind.
    std::vector<Inbox::Arrival> Await(Kind kind) {
        const std::size_t from = taken.size();
        const auto arrived = [&] {
            return std::any_of(taken.begin() + std::ptrdiff_t(from), taken.end(),
                               [&](const Inbox::Arrival& each) { return each.kind == kind; });
        };
        EXPECT_TRUE(AwaitAll(arrived));
        return {taken.begin() + std::ptrdiff_t(from), taken.end()};
    }

    int Count(Kind kind, const ConnectionPtr& of = nullptr) const {
        return int(std::ranges::count_if(
            taken, [&](const Inbox::Arrival& each) { return each.kind == kind && (!of || each.connection == of); }));
    }

    /// Opens a socket from 127.0.0.`host` and gives the service's end of it.
    ConnectionPtr Open(WireClient& phone) {
        EXPECT_EQ(phone.Upgrade(), 101);
        const auto arrivals = Await(Kind::Opened);
        return arrivals.empty() ? nullptr : arrivals.back().connection;
    }

    Inbox inbox;
    WebServer server{inbox, Page(), "127.0.0.1", 0, kQuick};
    WebServer patient{inbox, Page(), "127.0.0.1", 0, kPatient};
    std::vector<Inbox::Arrival> taken;
};

TEST_F(WebServerTest, ServesOnlyThePageAndOnlyItsOwnOriginGetsASocket) {
    const std::pair<const char*, int> cases[] = {
        {"/", 200},          {"/KXWT", 200},           {"/js/main.js?v=1", 200},     {"/js/", 404},
        {"/notes.txt", 404}, {"/../secret.html", 404}, {"/%2e%2e/secret.html", 404}, {"//etc/passwd", 404}};
    for (const auto& [target, status] : cases) EXPECT_EQ(WireClient(server.Port()).Get(target), status) << target;
    EXPECT_EQ(WireClient(server.Port()).Upgrade("http://elsewhere.example"), 403);
    EXPECT_EQ(WireClient(server.Port()).Upgrade(fmt::format("http://localhost:{}", server.Port())), 403);
    EXPECT_EQ(WireClient(server.Port()).Upgrade(), 101);
}

TEST_F(WebServerTest, AnswersOnlyForItsOwnAddressAndSpellsThePolicyItself) {
    const int port = server.Port();
    const std::pair<std::string, const char*> served[] = {
        {fmt::format("127.0.0.1:{}", port), "127.0.0.1"},
        {fmt::format("LocalHost:{}", port), "localhost"},
        {fmt::format("[::1]:{}", port), "[::1]"},
        {fmt::format("127.0.0.2:{}", port), "127.0.0.2"},
    };
    for (const auto& [host, spelt] : served) {
        const std::string head = Head(port, host);
        EXPECT_TRUE(head.starts_with("HTTP/1.1 200")) << host;
        EXPECT_NE(head.find(fmt::format("connect-src ws://{}:{}\r\n", spelt, port)), std::string::npos) << head;
    }
    const std::string refused[] = {fmt::format("evil.example:{}", port),
                                   fmt::format("127.0.0.1:{}", port + 1),
                                   "127.0.0.1",
                                   fmt::format("10.11.12.13:{}", port),
                                   fmt::format("localhost.evil.example:{}", port),
                                   fmt::format("127.0.0.1:{}x", port),
                                   fmt::format("[::1:{}", port),
                                   ""};
    for (const std::string& host : refused) EXPECT_TRUE(Head(port, host).starts_with("HTTP/1.1 421")) << host;

    // A page on a name that resolves here, as a rebinding one does, gets no socket for all that it agrees with itself.
    const std::string forged = fmt::format("evil.example:{}", port);
    const std::string upgrade = fmt::format(
        "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
        "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nOrigin: http://{}\r\n",
        forged);
    EXPECT_TRUE(Head(port, forged, "/socket", upgrade).starts_with("HTTP/1.1 421"));
    EXPECT_TRUE(Head(port, fmt::format("127.0.0.1:{}", port), "/socket", upgrade).starts_with("HTTP/1.1 403"));
}

TEST_F(WebServerTest, CarriesTextBothWaysAndClosesAfterTheLastWord) {
    WireClient phone(server.Port());
    phone.Upgrade();
    phone.Send("hello");
    const Inbox::Arrival arrival = Await(Kind::Text).back();
    EXPECT_EQ(arrival.text, "hello");
    arrival.connection->Send("goodbye");
    arrival.connection->Close();
    EXPECT_EQ(phone.Receive(), "goodbye");
    EXPECT_EQ(phone.Receive(), std::nullopt);
}

TEST_F(WebServerTest, DrainingSendsEachPhoneItsLastWordsAndCloseButAPhoneThatReadsNothingCannotHoldItUp) {
    constexpr auto kPatience = 3s;
    struct Phone {
        Phone(int port, bool reading) : client(port), reads(reading) {}
        WireClient client;
        const bool reads;  // and answers the close, as a page does
        std::optional<std::string> heard;
        bool closed = false;
    };
    const struct {
        const char* name;
        std::vector<bool> reads;  // of each phone
        bool drained;
    } cases[] = {
        {"phones that read", {true, true}, true},
        {"one beside a phone that reads nothing", {true, false}, false},
    };
    for (const auto& [name, reads, drained] : cases) {
        SCOPED_TRACE(name);
        std::optional<WebServer> leaving(std::in_place, inbox, Page(), "127.0.0.1", 0, kPatient);
        std::deque<Phone> phones;
        std::vector<ConnectionPtr> lines;
        for (const bool reading : reads) lines.push_back(Open(phones.emplace_back(leaving->Port(), reading).client));
        std::vector<std::thread> readers;
        for (Phone& phone : phones) {
            if (!phone.reads) continue;
            readers.emplace_back([&phone] {
                phone.heard = phone.client.Receive();
                phone.closed = !phone.client.Receive();
                phone.client.Send("", WireClient::Opcode::Close);
                phone.client.Receive();  // the end of the line, after which a page lets go of it too
                phone.client.HangUp();
            });
        }
        for (const ConnectionPtr& line : lines) {
            line->Send("closed");
            line->Close();
        }
        EXPECT_EQ(leaving->Drain(kPatience), drained);
        leaving.reset();
        for (std::thread& reader : readers) reader.join();
        for (const Phone& phone : phones) {
            if (!phone.reads) continue;
            EXPECT_EQ(phone.heard.value_or("nothing"), "closed");
            EXPECT_TRUE(phone.closed);
        }
    }
}

TEST_F(WebServerTest, DropsASocketThatMisbehaves) {
    using Offence = std::function<void(WireClient&, Connection&)>;
    const std::pair<const char*, Offence> offences[] = {
        {"too long", [](WireClient& phone, Connection&) { phone.Send(std::string(2000, 'x')); }},
        {"not UTF-8", [](WireClient& phone, Connection&) { phone.Send("\xff\xfe"); }},
        {"binary", [](WireClient& phone, Connection&) { phone.Send("x", WireClient::Opcode::Binary); }},
        {"too fast before a seat",
         [](WireClient& phone, Connection&) {
             for (int i = 0; i < 5000; ++i) phone.Send("flood");
         }},
        {"too fast knowing the code",
         [](WireClient& phone, Connection& line) {
             line.Promote(Standing::KnowsCode);
             for (int i = 0; i < 5000; ++i) phone.Send("flood");
         }},
        {"not reading",
         [](WireClient&, Connection& line) {
             for (int i = 0; i < 500; ++i) line.Send(std::string(60000, 'x'));
         }},
    };
    for (const auto& [name, offend] : offences) {
        WireClient phone(server.Port());
        offend(phone, *Open(phone));
        if (name != std::string_view("not reading")) phone.Receive();
        const auto arrivals = Await(Kind::Closed);
        EXPECT_LT(arrivals.size(), 100u) << name;
    }
}

TEST_F(WebServerTest, ClosesASocketWhenItsStandingsDeadlinePassesOrThePageFallsSilent) {
    enum class Says { Nothing, PingsOfTheProtocol, TextsWithoutMovingOn };
    const std::tuple<const char*, std::optional<Standing>, Says> cases[] = {
        {"a stranger that says nothing", std::nullopt, Says::Nothing},
        {"a stranger that talks but never shows the code", std::nullopt, Says::TextsWithoutMovingOn},
        {"a phone that knows the code but never takes a seat", Standing::KnowsCode, Says::TextsWithoutMovingOn},
        {"a seated phone whose page is gone, its library still answering", Standing::Seated, Says::PingsOfTheProtocol},
        {"a seated phone that says nothing", Standing::Seated, Says::Nothing},
    };
    for (const auto& [name, standing, says] : cases) {
        WireClient phone(server.Port(), 7);
        const ConnectionPtr line = Open(phone);
        if (standing) line->Promote(*standing);
        bool open = true;
        for (int beats = 0; beats < 300 && open; ++beats) {
            if (says == Says::PingsOfTheProtocol) open = phone.Send("", WireClient::Opcode(0x9));
            if (says == Says::PingsOfTheProtocol) open = phone.Send("", WireClient::Opcode(0xA)) && open;
            if (says == Says::TextsWithoutMovingOn) open = phone.Send(R"({"type":"ping"})");
            std::this_thread::sleep_for(20ms);
            open = open && phone.DiscardReceived();
        }
        EXPECT_FALSE(open) << name;
        EXPECT_TRUE(AwaitAll([&] { return Count(Kind::Closed, line) == 1; })) << name;
        taken.clear();
    }
}

TEST_F(WebServerTest, ASeatedPhoneThatKeepsTalkingOutlivesEveryDeadline) {
    WireClient phone(server.Port());
    const ConnectionPtr line = Open(phone);
    line->Promote(Standing::KnowsCode);
    line->Promote(Standing::Seated);
    const auto end = std::chrono::steady_clock::now() + kQuick.knowerDeadline + kQuick.strangerDeadline;
    while (std::chrono::steady_clock::now() < end) {
        ASSERT_TRUE(phone.Send(R"({"type":"ping"})"));
        std::this_thread::sleep_for(50ms);
        std::ranges::move(inbox.Take(), std::back_inserter(taken));
    }
    EXPECT_EQ(Count(Kind::Closed, line), 0);
    EXPECT_TRUE(phone.DiscardReceived());
}

TEST_F(WebServerTest, StrangersMakeRoomForANewcomerWhoseTokenSeatsItAtOnce) {
    std::deque<WireClient> strangers;
    for (int host = 2; host < 6; ++host) {
        for (int each = 0; each < 4; ++each) EXPECT_EQ(strangers.emplace_back(patient.Port(), host).Upgrade(), 101);
    }
    // One address keeps no more than its share, and all of them no more than the strangers' budget.
    const auto stillOpen = [&](auto from, auto to) {
        return std::count_if(from, to, [](WireClient& each) { return each.DiscardReceived(); });
    };
    EXPECT_TRUE(AwaitAll([&] { return Count(Kind::Opened) - Count(Kind::Closed) == kQuick.strangers; }));
    EXPECT_LE(stillOpen(strangers.begin(), strangers.begin() + 4), kQuick.strangersFromOne);
    EXPECT_EQ(stillOpen(strangers.begin(), strangers.end()), kQuick.strangers);

    WireClient phone(patient.Port(), 9);
    const ConnectionPtr line = Open(phone);
    ASSERT_TRUE(line);
    line->Promote(Standing::Seated);
    for (int more = 0; more < 3 * kQuick.strangers; ++more) {
        EXPECT_EQ(strangers.emplace_back(patient.Port(), 2 + more % 4).Upgrade(), 101);
    }
    EXPECT_TRUE(phone.Send("still here"));
    EXPECT_TRUE(AwaitAll([&] { return Count(Kind::Text, line) == 1; }));
    EXPECT_EQ(Count(Kind::Closed, line), 0);
}

TEST_F(WebServerTest, WhenEveryAddressHoldsOneTheOldestStrangerGoesAndTheNewcomerStays) {
    std::deque<WireClient> strangers;
    std::vector<ConnectionPtr> lines;
    // The oldest address sorts last, the newcomer's first.
    for (int host = 99; host > 99 - kQuick.strangers; --host)
        lines.push_back(Open(strangers.emplace_back(patient.Port(), host)));
    WireClient phone(patient.Port(), 10);
    const ConnectionPtr newcomer = Open(phone);
    lines.push_back(Open(strangers.emplace_back(patient.Port(), 11)));

    EXPECT_TRUE(AwaitAll([&] { return Count(Kind::Closed) == 2; }));
    EXPECT_EQ(Count(Kind::Closed, lines[0]), 1);
    EXPECT_EQ(Count(Kind::Closed, lines[1]), 1);
    EXPECT_EQ(Count(Kind::Closed, newcomer), 0);
}

/// What a stranger does, step by step; `Get` and `Open` bring a new one, from the host given. `Fetch` asks for a
/// page file far larger than the sockets between can hold unread, and `Take` reads what has come of it. `Leave`: its
/// socket's phone takes a seat and its page closes, after which it holds no place.
struct Step {
    enum Does { Get, Script, Fetch, Take, Trickle, Open, Say, Reply, Leave } does;  // Script: a file the page names
    int who;       // the stranger, by the order in which they came
    int host = 0;  // for those that come
};

TEST_F(WebServerTest, WhenStrangersAreFullTheOneThatMadeLeastProgressForLongestGoes) {
    using enum Step::Does;
    // The steps fill the places, six unless the case says more; then a socket comes from the newcomer's host, and
    // only the ones named must have gone.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int newcomerHost;
        std::vector<int> turnedOut;
        int places = kPatient.strangers;
        int placesFromOne = kPatient.strangersFromOne;
    };
    // clang-format off
    const Case cases[] = {
        {"the busiest address's socket of least progress, not another address's only one, silent since it opened",
         {{Open, 0, 2}, {Open, 1, 2}, {Open, 2, 2}, {Open, 3, 3}, {Open, 4, 4}, {Open, 5, 5},
          {Say, 0}, {Say, 1}, {Say, 2}},
         9, {0}},
        {"the single socket of least progress, not a connection of the page that has won its head start",
         {{Open, 0, 3}, {Open, 1, 4}, {Open, 2, 5}, {Open, 3, 6}, {Get, 4, 2}, {Script, 5, 2}},
         9, {0}},
        {"the single socket of least progress, not a connection of a seated phone's reload within its seat's grace",
         {{Open, 0, 2}, {Leave, 0}, {Open, 1, 3}, {Open, 2, 4}, {Open, 3, 5}, {Open, 4, 6}, {Open, 5, 2},
          {Open, 6, 2}},
         9, {1}},
        {"the first of an address that is ahead but holds more than the six connections that a page opens",
         {{Get, 0, 2}, {Open, 1, 2}, {Open, 2, 2}, {Open, 3, 2}, {Open, 4, 2}, {Open, 5, 2}, {Open, 6, 2},
          {Open, 7, 3}, {Open, 8, 4}},
         9, {0}, 9, 8},
        {"a request still incomplete, on the connection that came last",
         {{Open, 0, 2}, {Open, 1, 3}, {Open, 2, 4}, {Open, 3, 5}, {Get, 4, 6}, {Get, 5, 7},
          {Trickle, 5}, {Say, 0}, {Say, 1}, {Say, 2}, {Say, 3}, {Get, 4}},
         9, {5}},
        {"a request answered and never followed, before a socket answered since",
         {{Get, 0, 2}, {Open, 1, 3}, {Say, 1}, {Open, 2, 4}, {Open, 3, 5}, {Open, 4, 6}, {Open, 5, 7},
          {Reply, 1}},
         9, {0}},
        {"a socket that keeps talking without an answer, which made no progress after its first word",
         {{Open, 0, 2}, {Say, 0}, {Open, 1, 3}, {Open, 2, 4}, {Open, 3, 5}, {Open, 4, 6}, {Open, 5, 7},
          {Say, 0}, {Say, 0}},
         9, {0}},
        {"a request never ended from an address that calls again when cut, before the sockets that came after its first",
         {{Trickle, 0, 2}, {Open, 1, 3}, {Open, 2, 4}, {Open, 3, 5}, {Open, 4, 6}, {Open, 5, 7}, {Trickle, 6, 2}},
         9, {0, 6}},
        {"a socket that last spoke before a page file's piece was read, not the connection still reading it",
         {{Open, 0, 3}, {Open, 1, 4}, {Open, 2, 5}, {Open, 3, 6}, {Fetch, 4, 2},
          {Say, 0}, {Say, 1}, {Say, 2}, {Say, 3}, {Take, 4}, {Open, 5, 7}},
         9, {0}},
        {"an address beyond its share loses its own, however much older another address's is",
         {{Open, 0, 2}, {Open, 1, 3}, {Open, 2, 3}, {Open, 3, 3},
          {Say, 1}, {Say, 3}},
         3, {2}},
    };
    // clang-format on
    Files::WriteSafely(ScratchFolder() / "page/large.ttf", std::string(8 << 20, 'x'));
    for (const Case& each : cases) {
        WebServer::Limits limits = kPatient;
        limits.strangers = each.places;
        limits.strangersFromOne = each.placesFromOne;
        const WebServer fresh(inbox, Page(), "127.0.0.1", 0, limits);  // that remembers no earlier case's addresses
        std::vector<std::unique_ptr<WireClient>> clients;
        std::vector<ConnectionPtr> lines;
        std::set<int> left;
        for (const Step& step : each.steps) {
            if (std::ssize(clients) <= step.who) {
                clients.push_back(std::make_unique<WireClient>(fresh.Port(), step.host));
                lines.resize(clients.size());
            }
            WireClient& client = *clients[std::size_t(step.who)];
            const int texts = Count(Kind::Text);
            switch (step.does) {
                case Get: EXPECT_EQ(client.Get("/"), 200); break;
                case Script: EXPECT_EQ(client.Get("/js/main.js"), 200); break;
                case Fetch: EXPECT_EQ(client.Get("/large.ttf"), 200); break;
                case Take:
                    for (int each = 0; each < 16; ++each) client.DiscardReceived();
                    break;
                case Trickle: client.Write("GET / HTTP/1.1\r\nHost: "); break;
                case Open: lines[std::size_t(step.who)] = WebServerTest::Open(client); break;
                case Say:
                    client.Send("word");
                    AwaitAll([&] { return Count(Kind::Text) > texts; });
                    break;
                case Reply:
                    lines[std::size_t(step.who)]->Send("answer");
                    EXPECT_EQ(client.Receive(), "answer");
                    break;
                case Leave:
                    lines[std::size_t(step.who)]->Promote(Standing::Seated);
                    std::this_thread::sleep_for(20ms);  // for the promotion, which the server's thread takes in turn
                    client.HangUp();
                    AwaitAll([&] { return Count(Kind::Closed, lines[std::size_t(step.who)]) == 1; });
                    left.insert(step.who);
                    break;
            }
        }
        clients.push_back(std::make_unique<WireClient>(fresh.Port(), each.newcomerHost));
        const ConnectionPtr line = WebServerTest::Open(*clients.back());
        lines.push_back(line);
        const auto turnedOut = [&] {
            std::vector<int> out;
            for (std::size_t who = 0; who + 1 < clients.size(); ++who) {
                if (left.contains(int(who))) continue;
                const bool open = lines[who] ? Count(Kind::Closed, lines[who]) == 0 : clients[who]->DiscardReceived();
                if (!open) out.push_back(int(who));
            }
            return out;
        };
        EXPECT_TRUE(AwaitAll([&] { return turnedOut().size() >= each.turnedOut.size(); })) << each.name;
        EXPECT_EQ(turnedOut(), each.turnedOut) << each.name;
        EXPECT_EQ(Count(Kind::Closed, line), 0) << each.name;
        clients.clear();
        EXPECT_TRUE(AwaitAll([&] { return Count(Kind::Closed) == Count(Kind::Opened); })) << each.name;
        taken.clear();
    }
}

TEST_F(WebServerTest, APhoneThatKnowsTheCodeKeepsItsPlaceUnlessItIsTheOldestOfItsOwnAddress) {
    std::deque<WireClient> phones;
    std::vector<ConnectionPtr> lines;
    const auto know = [&](int host) {
        lines.push_back(Open(phones.emplace_back(patient.Port(), host)));
        lines.back()->Promote(Standing::KnowsCode);
        std::this_thread::sleep_for(20ms);  // for the promotion, which the server's thread takes in turn
    };
    const auto closed = [&] {
        std::vector<int> which;
        for (std::size_t each = 0; each < lines.size(); ++each) {
            if (Count(Kind::Closed, lines[each]) > 0) which.push_back(int(each));
        }
        return which;
    };
    for (const int host : {2, 3, 3, 4}) know(host);  // all the places, and all of the share of 127.0.0.3
    // When all places are taken, the newcomer is turned away, from an address of its own or one with places left.
    know(5);
    know(2);
    EXPECT_TRUE(AwaitAll([&] { return closed().size() == 2; }));
    EXPECT_EQ(closed(), (std::vector{4, 5}));
    // An address that brings more than its share gives up its oldest, even when all places are taken.
    know(3);
    EXPECT_TRUE(AwaitAll([&] { return closed().size() == 3; }));
    EXPECT_EQ(closed(), (std::vector{1, 4, 5}));
}

TEST_F(WebServerTest, AStrangerIsCutAtItsDeadlineHoweverItPipelinesAndItsAddressIsServedOnlyItsBudget) {
    constexpr int kLeastCost = 1024;  // bytes of budget that a response costs, however short
    std::string requests;
    for (int each = 0; each < 64; ++each)
        requests += fmt::format("GET / HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n\r\n", server.Port());
    std::deque<WireClient> pipeliners;
    std::vector<std::jthread> sending;
    for (int each = 0; each < 2; ++each) {
        WireClient& client = pipeliners.emplace_back(server.Port(), 5);
        client.SetPatience(5 * kQuick.strangerDeadline);
        sending.emplace_back([&client, &requests] {
            while (client.Write(requests)) {
            }
        });
    }
    const auto start = std::chrono::steady_clock::now();
    int answered = 0;
    for (WireClient& client : pipeliners) {
        std::string tail;
        char bytes[1 << 14];
        for (ssize_t count; (count = recv(client.Descriptor(), bytes, sizeof bytes, 0)) > 0;) {
            tail.append(bytes, std::size_t(count));
            for (std::size_t at; (at = tail.find("HTTP/1.1 ")) != std::string::npos; tail.erase(0, at + 1)) ++answered;
            if (std::chrono::steady_clock::now() - start > 5 * kQuick.strangerDeadline) break;
        }
        client.HangUp();
    }
    const std::chrono::duration<double> lasted = std::chrono::steady_clock::now() - start;
    EXPECT_LT(lasted, 4 * kQuick.strangerDeadline);
    // What one address is sent: its burst, and what its rate earns back over the deadline.
    EXPECT_LE(answered, (kQuick.pageBurstBytes + kQuick.pageBytesPerSecond * lasted.count()) / kLeastCost + 1);
    EXPECT_GE(answered, kQuick.pageBurstBytes / kLeastCost);
    EXPECT_EQ(WireClient(server.Port(), 6).Get("/"), 200);  // another address has a budget of its own
}

TEST_F(WebServerTest, PhonesThatKnowTheCodeHaveABudgetOfTheirOwn) {
    std::deque<WireClient> phones;
    std::vector<ConnectionPtr> lines;
    for (int host = 2; host < 5; ++host) {
        for (int each = 0; each < 2; ++each) {
            lines.push_back(Open(phones.emplace_back(patient.Port(), host)));
            lines.back()->Promote(Standing::KnowsCode);
        }
    }
    // Strangers coming in do not push them out, but they are no more than their own budget.
    std::deque<WireClient> strangers;
    for (int more = 0; more < 2 * kQuick.strangers; ++more) strangers.emplace_back(patient.Port(), 20 + more).Upgrade();
    const auto closed = [&] {
        return std::ranges::count_if(lines, [&](const ConnectionPtr& line) { return Count(Kind::Closed, line) > 0; });
    };
    EXPECT_TRUE(AwaitAll([&] { return closed() >= std::ssize(lines) - kQuick.knowers; }));
    EXPECT_EQ(closed(), std::ssize(lines) - kQuick.knowers);
}

TEST_F(WebServerTest, AFloodDoesNotCostTheSeatedPhoneItHeldUp) {
    WireClient phone(server.Port(), 2);
    const ConnectionPtr seated = Open(phone);
    seated->Promote(Standing::Seated);
    WireClient flood(server.Port(), 3);
    const ConnectionPtr stranger = Open(flood);

    // All that a phone sent while its network, or this machine, was busy arrives at once, beyond any burst.
    constexpr int kHeldBack = 1000;
    std::jthread flooding([&] {
        for (int i = 0; i < 20000 && flood.Send(R"({"type":"ping"})"); ++i) {
        }
    });
    for (int i = 0; i < kHeldBack; ++i) ASSERT_TRUE(phone.Send(fmt::format(R"({{"type":"input","n":{}}})", i)));
    EXPECT_TRUE(AwaitAll([&] { return Count(Kind::Text, seated) == kHeldBack; }));
    EXPECT_EQ(Count(Kind::Closed, seated), 0);
    EXPECT_EQ(Count(Kind::Closed, stranger), 1);
    EXPECT_LT(Count(Kind::Text, stranger), 20);
}

TEST_F(WebServerTest, TextsWaitingForAnAddressesSocketsNotSeatedHoldNoMoreThanItsShare) {
    // Counted as they are handed over, so whatever the system buffers: 64 KiB between one address's sockets.
    const std::tuple<const char*, std::size_t, Standing, bool> cases[] = {
        {"within the share", 48 << 10, Standing::KnowsCode, true},
        {"beyond it, to a stranger", 80 << 10, Standing::Stranger, false},
        {"beyond it, to a phone that knows the code", 80 << 10, Standing::KnowsCode, false},
        {"beyond it, to a seated phone", 80 << 10, Standing::Seated, true},
    };
    for (const auto& [name, bytes, standing, delivered] : cases) {
        WireClient phone(patient.Port(), 2);
        phone.SetPatience(5s);
        const ConnectionPtr line = Open(phone);
        line->Promote(standing);
        line->Send(std::string(bytes, 'x'));
        EXPECT_EQ(phone.Receive().has_value(), delivered) << name;
        phone.HangUp();
        EXPECT_TRUE(AwaitAll([&] { return Count(Kind::Closed, line) == 1; })) << name;
    }
}

TEST_F(WebServerTest, AProtocolPingCostsAPhoneNotSeatedAsATextDoes) {
    // A budget that a few pings and their pongs take whole, and deadlines that no case sees pass.
    WebServer::Limits limits = kPatient;
    limits.strangerBurstBytes = 8 << 10;
    limits.strangerBytesPerSecond = 8 << 10;
    WebServer tight(inbox, Page(), "127.0.0.1", 0, limits);
    constexpr int kPings = 1000;
    constexpr std::size_t kPongBytes = 6;  // a pong's head and its payload, "ping"
    const std::tuple<const char*, Standing, int> cases[] = {
        // What each may send at once, as texts: a stranger 8, a phone that knows the code 20, a seated one 750.
        {"a stranger", Standing::Stranger, 8},
        {"a phone that knows the code", Standing::KnowsCode, 20},
        {"a seated phone", Standing::Seated, kPings},
    };
    for (const auto& [name, standing, most] : cases) {
        WireClient phone(tight.Port(), 2);
        const ConnectionPtr line = Open(phone);
        line->Promote(standing);
        std::this_thread::sleep_for(20ms);  // for the promotion, which the server's thread takes in turn
        for (int ping = 0; ping < kPings && phone.Send("ping", WireClient::Opcode::Ping); ++ping) {
        }
        // Pongs until the server hangs up, or until it has gone quiet for a while.
        phone.SetPatience(2s);
        std::size_t received = 0;
        char bytes[4096];
        for (ssize_t count;
             received < kPings * kPongBytes && (count = recv(phone.Descriptor(), bytes, sizeof bytes, 0)) > 0;)
            received += std::size_t(count);
        const int pongs = int(received / kPongBytes);
        EXPECT_LE(pongs, most + most / 2) << name;
        // Those that the burst's 8 KiB pays for at once, a pong counting 1 KiB; the rest may go with the socket.
        EXPECT_GE(pongs, standing == Standing::Seated ? most : std::min(most, 8)) << name;
        if (standing == Standing::Seated) continue;
        EXPECT_TRUE(AwaitAll([&] { return Count(Kind::Closed, line) == 1; })) << name;
        // The pongs' bytes took the strangers' budget, so a newcomer waits for it to come back.
        const auto waited = std::chrono::steady_clock::now();
        EXPECT_EQ(WireClient(tight.Port(), 9).Get("/"), 200) << name;
        EXPECT_GT(std::chrono::steady_clock::now() - waited, 500ms) << name;
        std::this_thread::sleep_for(2s - (std::chrono::steady_clock::now() - waited));  // for the budget to fill
    }
}

TEST_F(WebServerTest, ARequestAnsweredWithAnErrorClosesItsConnection) {
    const std::string host = fmt::format("Host: 127.0.0.1:{}\r\n", server.Port());
    const std::string upgrade =
        "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
        "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n";
    const std::string origin = fmt::format("Origin: http://127.0.0.1:{}\r\n", server.Port());
    const std::pair<std::string, const char*> cases[] = {
        {"GET /missing HTTP/1.1\r\n" + host, "404"},
        {"HEAD / HTTP/1.1\r\n" + host, "405"},
        {"OPTIONS / HTTP/1.1\r\n" + host, "405"},
        {"POST / HTTP/1.1\r\nContent-Length: 0\r\n" + host, "405"},
        {"GET /elsewhere HTTP/1.1\r\n" + host + upgrade + origin, "404"},
        {"GET /socket HTTP/1.1\r\n" + host + upgrade + "Origin: http://elsewhere.example\r\n", "403"},
    };
    const std::string page = "GET / HTTP/1.1\r\n" + host + "\r\n";
    for (const auto& [request, status] : cases) {
        // The page asked for next on the same connection is never answered.
        const std::string answers = AnswersTo(server.Port(), request + "\r\n" + page);
        EXPECT_TRUE(answers.starts_with(fmt::format("HTTP/1.1 {}", status))) << request << answers;
        EXPECT_EQ(answers.find("HTTP/1.1 200"), std::string::npos) << request;
    }
    EXPECT_NE(AnswersTo(server.Port(), page + page).find("HTTP/1.1 200", 1), std::string::npos) << "kept alive";
}

TEST_F(WebServerTest, StrangersShareOneBudgetWhileASeatedPhonesTextsGoAhead) {
    WebServer::Limits limits = kPatient;
    limits.strangers = 64;
    limits.strangersFromOne = 8;
    limits.strangerBurstBytes = 64 << 10;
    limits.strangerBytesPerSecond = 16 << 10;
    limits.strangerHeadStartBytes = 4 << 10;
    WebServer shared(inbox, {}, "127.0.0.1", 0, limits);
    WireClient phone(shared.Port(), 2);
    const ConnectionPtr seated = Open(phone);
    seated->Promote(Standing::Seated);

    // Each stranger sends no more than its own rate allows, but they are many, from many addresses.
    constexpr int kAddresses = 8, kEach = 4, kTexts = 8, kSeatedTexts = 200;
    const auto start = std::chrono::steady_clock::now();
    std::deque<WireClient> strangers;
    for (int host = 10; host < 10 + kAddresses; ++host) {
        for (int each = 0; each < kEach; ++each)
            ASSERT_EQ(strangers.emplace_back(shared.Port(), host).Upgrade(), 101) << host << " " << each;
    }
    for (WireClient& stranger : strangers)
        for (int text = 0; text < kTexts; ++text) stranger.Send(R"({"type":"ping"})");
    for (int i = 0; i < kSeatedTexts; ++i) ASSERT_TRUE(phone.Send(fmt::format(R"({{"type":"input","n":{}}})", i)));
    EXPECT_TRUE(AwaitAll([&] { return Count(Kind::Text, seated) == kSeatedTexts; }));
    const std::chrono::duration<double> lasted = std::chrono::steady_clock::now() - start;

    constexpr double kLeastCost = 1024;  // bytes of budget that a request or a text costs, however short
    const int strangerTexts = Count(Kind::Text) - kSeatedTexts;
    EXPECT_LT(strangerTexts, kAddresses * kEach * kTexts);
    EXPECT_LE(strangerTexts, (limits.strangerBurstBytes + limits.strangerBytesPerSecond * lasted.count()) / kLeastCost);
    EXPECT_EQ(Count(Kind::Closed, seated), 0);

    // A second page on the seated phone's device, as when its player reloads, goes ahead of every address of the
    // flood, though that address has had more than any of them: fair turns would let each flooder in between.
    std::ranges::move(inbox.Take(), std::back_inserter(taken));
    const int floodBefore = Count(Kind::Text) - kSeatedTexts;
    ASSERT_LT(floodBefore + kTexts, kAddresses * kEach * kTexts) << "the flood is still waiting";
    WireClient reload(shared.Port(), 2);
    const ConnectionPtr beside = Open(reload);
    for (int text = 0; text < kTexts; ++text) ASSERT_TRUE(reload.Send(R"({"type":"ping"})"));
    EXPECT_TRUE(AwaitAll([&] { return Count(Kind::Text, beside) == kTexts; }));
    EXPECT_LT(Count(Kind::Text) - kSeatedTexts - kTexts - floodBefore, kTexts);
}

/// The body of the answer to a GET on this connection; nothing when it was refused or the server hung up.
std::optional<std::string> Fetch(WireClient& client, std::string_view target) {
    if (client.Get(target) != 200) return std::nullopt;
    const std::string& head = client.ResponseHead();
    constexpr std::string_view kLength = "Content-Length: ";
    const std::size_t at = head.find(kLength);
    if (at == std::string::npos) return std::nullopt;
    std::string body(std::stoul(head.substr(at + kLength.size())), '\0');
    if (recv(client.Descriptor(), body.data(), body.size(), MSG_WAITALL) != ssize_t(body.size())) return std::nullopt;
    return body;
}

/// A socket that asks for a file from 127.0.0.`host` and never reads, with as small a window as the system gives.
class UnreadSocket {
public:
    UnreadSocket(int port, int host, std::string_view target) : descriptor(socket(AF_INET, SOCK_STREAM, 0)) {
        const int window = 1;
        setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        const sockaddr_in from{AF_INET, 0, {htonl(INADDR_LOOPBACK - 1 + std::uint32_t(host))}};
        bind(descriptor, reinterpret_cast<const sockaddr*>(&from), sizeof from);
        const sockaddr_in server{AF_INET, htons(std::uint16_t(port)), {htonl(INADDR_LOOPBACK)}};
        connect(descriptor, reinterpret_cast<const sockaddr*>(&server), sizeof server);
        const std::string request = fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n\r\n", target, port);
        send(descriptor, request.data(), request.size(), MSG_NOSIGNAL);
    }
    UnreadSocket(const UnreadSocket&) = delete;
    ~UnreadSocket() { close(descriptor); }

private:
    int descriptor;
};

/// Strangers from many addresses that keep the server busy for as long as they live: each socket pipelines requests
/// for something the server refuses and sends again as soon as it is answered, calling again when it is cut.
class HeadFlood {
public:
    HeadFlood(int port, int firstHost, int addresses, int perAddress) {
        for (int host = firstHost; host < firstHost + addresses; ++host) {
            for (int each = 0; each < perAddress; ++each) {
                threads.emplace_back([port, host](std::stop_token stop) {
                    const std::string heads = [port] {
                        std::string requests;
                        for (int request = 0; request < 16; ++request)
                            requests += fmt::format("HEAD / HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n\r\n", port);
                        return requests;
                    }();
                    while (!stop.stop_requested()) {
                        WireClient client(port, host);
                        client.SetPatience(200ms);
                        char bytes[4096];
                        for (bool open = client.Write(heads); open && !stop.stop_requested();)
                            open = recv(client.Descriptor(), bytes, sizeof bytes, 0) > 0 && client.Write(heads);
                    }
                });
            }
        }
    }

    ~HeadFlood() {
        for (std::jthread& thread : threads) thread.request_stop();
    }

private:
    std::vector<std::jthread> threads;
};

TEST_F(WebServerTest, UnderAFloodFromManyAddressesAPhonesPageAndSocketGoAhead) {
    // Small enough that the flood fills the strangers' budget, and a page with a font, larger than the head start
    // that the flood's addresses have spent after a second's flooding.
    WebServer::Limits limits = kPatient;
    limits.strangers = 64;
    limits.strangersFromOne = 8;
    limits.strangerBurstBytes = 16 << 10;
    limits.strangerBytesPerSecond = 128 << 10;
    limits.strangerHeadStartBytes = 128 << 10;
    limits.pageBurstBytes = 256 << 10;
    limits.pageBytesPerSecond = 128 << 10;
    Files::WriteSafely(ScratchFolder() / "flooded/index.html", "<!doctype html>");
    Files::WriteSafely(ScratchFolder() / "flooded/font.ttf", std::string(64 << 10, 'f'));
    Files::WriteSafely(ScratchFolder() / "flooded/film.png", std::string(1 << 20, 'b'));
    PageFiles files;
    files.AddFolder("/", ScratchFolder() / "flooded");

    /// The page on two connections, as a browser opens several, then its socket and a few texts.
    const auto load = [&](int port, int host) {
        WireClient page(port, host);
        page.SetPatience(4s);
        if (!Fetch(page, "/")) return false;
        WireClient font(port, host);
        font.SetPatience(4s);
        if (!Fetch(font, "/font.ttf")) return false;
        WireClient phone(port, host);
        phone.SetPatience(4s);
        if (phone.Upgrade() != 101) return false;
        const ConnectionPtr line = Await(Kind::Opened).back().connection;
        for (const char* text : {"hello", "code", "name"}) phone.Send(text);
        return AwaitAll([&] { return Count(Kind::Text, line) == 3; });
    };

    enum class Flood { Heads, UnreadAnswers };
    enum class Visitor { Newcomer, SeatedThatLeft, LoadedBefore };
    const std::tuple<const char*, Flood, Visitor> cases[] = {
        {"a newcomer, behind addresses that ask again as soon as they are answered", Flood::Heads, Visitor::Newcomer},
        {"a seated phone's reload once its socket closed", Flood::Heads, Visitor::SeatedThatLeft},
        {"an address that loaded the page before", Flood::Heads, Visitor::LoadedBefore},
        {"a newcomer, beside answers that their sockets never read", Flood::UnreadAnswers, Visitor::Newcomer},
    };
    constexpr int kVisitor = 30;
    for (const auto& [name, flood, visitor] : cases) {
        WebServer flooded(inbox, files, "127.0.0.1", 0, limits);
        const int port = flooded.Port();
        if (visitor == Visitor::SeatedThatLeft) {
            WireClient phone(port, kVisitor);
            Open(phone)->Promote(Standing::Seated);
            std::this_thread::sleep_for(20ms);  // for the promotion, which the server's thread takes in turn
            phone.HangUp();
            Await(Kind::Closed);
        }
        if (visitor == Visitor::LoadedBefore) {
            ASSERT_TRUE(load(port, kVisitor)) << name;
        }

        std::optional<HeadFlood> heads;
        std::deque<UnreadSocket> unread;
        if (flood == Flood::Heads) heads.emplace(port, 40, 16, 3);
        for (int host = 40; flood == Flood::UnreadAnswers && host < 42; ++host) {
            for (int each = 0; each < 4; ++each) unread.emplace_back(port, host, "/film.png");
        }
        std::this_thread::sleep_for(1s);  // the flood's addresses have each had a little by now

        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(load(port, kVisitor)) << name;
        // Seventy-odd kilobytes at the budget's pace take about half a second, while a fair share of the budget
        // among the flood's sixteen addresses would take ten.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << name;
        taken.clear();
    }
}

TEST_F(WebServerTest, AnAnswerUnderWayAtAStrangersDeadlineIsFinishedThenTheConnectionCloses) {
    // A font that takes about a second to go out at this budget, asked for late on a connection kept open, as a
    // browser asks for its fonts once the style sheet is in.
    WebServer::Limits limits = kQuick;
    limits.strangerBurstBytes = 8 << 10;
    limits.strangerBytesPerSecond = 32 << 10;
    limits.pageBurstBytes = limits.pageBytesPerSecond = 1 << 20;
    Files::WriteSafely(ScratchFolder() / "late/index.html", "<!doctype html>");
    Files::WriteSafely(ScratchFolder() / "late/font.ttf", std::string(128 << 10, 'f'));
    PageFiles files;
    files.AddFolder("/", ScratchFolder() / "late");
    WebServer slow(inbox, files, "127.0.0.1", 0, limits);

    WireClient browser(slow.Port(), 10);
    browser.SetPatience(5 * limits.strangerDeadline);
    ASSERT_TRUE(Fetch(browser, "/"));
    std::this_thread::sleep_for(limits.strangerDeadline * 7 / 10);
    const std::optional<std::string> font = Fetch(browser, "/font.ttf");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->size(), std::size_t(128 << 10));
    // Past the deadline nothing more is read on it: the next file comes on a connection of its own.
    EXPECT_NE(browser.Get("/"), 200);

    // One that asks as late and then takes nothing is cut all the same, a deadline after the piece that it left:
    // what it finds once it reads is the start of the answer and the end of the connection.
    limits.strangerBytesPerSecond = limits.strangerBurstBytes = 64 << 20;
    Files::WriteSafely(ScratchFolder() / "late/film.png", std::string(16 << 20, 'b'));
    files.AddFolder("/", ScratchFolder() / "late");
    WebServer roomy(inbox, files, "127.0.0.1", 0, limits);
    const int deaf = socket(AF_INET, SOCK_STREAM, 0);
    const int window = 1;
    setsockopt(deaf, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    const sockaddr_in from{AF_INET, 0, {htonl(INADDR_LOOPBACK + 10)}};
    bind(deaf, reinterpret_cast<const sockaddr*>(&from), sizeof from);
    const sockaddr_in to{AF_INET, htons(std::uint16_t(roomy.Port())), {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(connect(deaf, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
    std::this_thread::sleep_for(limits.strangerDeadline * 7 / 10);
    const std::string ask = fmt::format("GET /film.png HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n\r\n", roomy.Port());
    send(deaf, ask.data(), ask.size(), MSG_NOSIGNAL);
    std::this_thread::sleep_for(3 * limits.strangerDeadline);
    const timeval patience{.tv_sec = 5, .tv_usec = 0};
    setsockopt(deaf, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    std::size_t received = 0;
    char bytes[1 << 16];
    ssize_t count;
    while ((count = recv(deaf, bytes, sizeof bytes, 0)) > 0) received += std::size_t(count);
    EXPECT_EQ(count, 0) << "the connection was still open";
    EXPECT_LT(received, std::size_t(16 << 20));
    close(deaf);
}

TEST_F(WebServerTest, UnderAFloodThatTakesANewAddressForEveryCallANewcomersPageAndTextsComeInTurn) {
    // A budget that the flood fills: each of its calls is a request and an answer from an address never seen before.
    WebServer::Limits limits = kPatient;
    limits.strangers = 64;
    limits.strangerBurstBytes = 8 << 10;
    limits.strangerBytesPerSecond = 64 << 10;
    WebServer flooded(inbox, Page(), "127.0.0.1", 0, limits);
    const int port = flooded.Port();
    std::atomic<int> next = 40 << 8;  // 127.0.40.0 on
    std::vector<std::jthread> flood;
    for (int thread = 0; thread < 8; ++thread) {
        flood.emplace_back([&](std::stop_token stop) {
            const std::string head = fmt::format("HEAD / HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n\r\n", port);
            while (!stop.stop_requested()) {
                // Patient, so that each thread holds one call at a time however busy the machine.
                WireClient call(port, next++);
                call.SetPatience(10s);
                char bytes[512];
                if (call.Write(head)) recv(call.Descriptor(), bytes, sizeof bytes, 0);
            }
        });
    }
    std::this_thread::sleep_for(500ms);

    // A phone that asks for the page and its socket on one connection, each request waiting its turn while the next
    // is already there, and sends its first texts as the socket opens.
    const auto start = std::chrono::steady_clock::now();
    WireClient phone(port, 30);
    phone.SetPatience(8s);
    const std::string host = fmt::format("Host: 127.0.0.1:{}\r\n", port);
    ASSERT_TRUE(phone.Write(fmt::format(
        "GET /index.html HTTP/1.1\r\n{0}\r\nGET /socket HTTP/1.1\r\n{0}Connection: Upgrade\r\nUpgrade: websocket\r\n"
        "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nOrigin: "
        "http://127.0.0.1:{1}\r\n\r\n",
        host, port)));
    std::string answers;
    for (char byte; !answers.ends_with("\r\n\r\n") || answers.find("101 ") == std::string::npos;) {
        ASSERT_EQ(recv(phone.Descriptor(), &byte, 1, 0), 1) << answers;
        answers += byte;
    }
    for (const char* text : {"hello", "code", "name"}) phone.Send(text);
    EXPECT_TRUE(AwaitAll([&] { return Count(Kind::Text) == 3; }));
    // Each step behind the few calls that came before it, at the budget's sixty-odd steps a second: well within
    // a second, while behind every newcomer's first step it would wait for as long as the flood lasts.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST_F(WebServerTest, ConnectionsTurnedOutWhileTheirTurnWaitsHoldNoMemory) {
    // A budget of a couple of steps a second, held up by callers that came first, so that none of the turned out
    // connections' turns comes while the test looks.
    WebServer::Limits limits = kPatient;
    limits.strangers = 64;
    limits.strangersFromOne = 4;
    limits.strangerBurstBytes = 2 << 10;
    limits.strangerBytesPerSecond = 2 << 10;
    WebServer flooded(inbox, {}, "127.0.0.1", 0, limits);
    const std::string head = fmt::format("HEAD / HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n\r\n", flooded.Port());
    std::deque<WireClient> first;
    for (int host = 100; host < 124; ++host) first.emplace_back(flooded.Port(), host).Write(head);

    // From one address, each call turning out the oldest of its own: what is left of each is nothing.
    constexpr int kCalls = 3000;
    const double before = double(mallinfo2().uordblks);
    for (int call = 0; call < kCalls; ++call) WireClient(flooded.Port(), 20).Write(head);
    std::this_thread::sleep_for(500ms);  // for the server's thread to take every call
    EXPECT_LT(double(mallinfo2().uordblks) - before, kCalls * 100);
}

TEST_F(WebServerTest, ABusyPortIsAnErrorOnlyWhenItWasAskedFor) {
    EXPECT_THROW(WebServer(inbox, {}, "127.0.0.1", server.Port()), std::runtime_error);
    const WebServer first(inbox, {}, "127.0.0.1", std::nullopt);
    const WebServer second(inbox, {}, "127.0.0.1", std::nullopt);
    EXPECT_NE(first.Port(), second.Port());
}

TEST(StrangerWork, WhatIsKeptOfAnAddressIsBoundedAndForgottenOnceItIsAsGoodAsNew) {
    boost::asio::io_context io;
    WebServer::Limits limits;
    limits.strangerBurstBytes = 1e12;  // no step waits
    StrangerWork work(io.get_executor(), limits);
    const auto visit = [&](const std::string& address, std::size_t pageBytes) {
        work.Connect(address);
        StrangerWork::Turn turn;
        work.Ask(
            address, [] { return true; }, StrangerWork::Doing::Reading, turn);
        if (pageBytes > 0) {
            EXPECT_EQ(work.PageWait(address, pageBytes), StrangerWork::Clock::duration{});
        }
        work.Disconnect(address);
    };
    const auto many = [](int from, int count) {
        std::vector<std::string> addresses;
        for (int each = from; each < from + count; ++each)
            addresses.push_back(fmt::format("10.{}.{}.{}", each >> 16, (each >> 8) & 255, each & 255));
        return addresses;
    };

    // Each from an address of its own, as a flood that takes a new address for every connection; and one that comes
    // back and goes again, whose quiet starts again as it goes.
    for (const std::string& address : many(0, 20000)) visit(address, 0);
    visit("198.51.100.1", 0);
    std::this_thread::sleep_for(6s);
    visit("198.51.100.1", 0);
    std::this_thread::sleep_for(4100ms);  // an address is new again after ten seconds of quiet
    visit("192.0.2.0", 0);
    EXPECT_EQ(work.Kept(), 2u);

    // One that has spent its page allowance is kept until it has earned it back, so that coming back as a
    // stranger gives it no more; beyond as many as a flood brings, the oldest go.
    visit("192.0.2.1", limits.pageBurstBytes);
    EXPECT_GT(work.PageWait("192.0.2.1", limits.pageBurstBytes), StrangerWork::Clock::duration{});
    for (const std::string& address : many(0, 40000)) visit(address, limits.pageBurstBytes);
    const std::size_t kept = work.Kept();
    for (const std::string& address : many(40000, 40000)) visit(address, limits.pageBurstBytes);
    EXPECT_EQ(work.Kept(), kept);
    EXPECT_LT(kept, 40000u);

    // A step that waits for the budget keeps its address, even one whose connection has gone meanwhile and whose
    // step waits for nothing but what the client might still send.
    WebServer::Limits tight;
    tight.strangerBurstBytes = 2048;
    tight.strangerBytesPerSecond = 64 << 10;
    StrangerWork busy(io.get_executor(), tight);
    busy.Spend("192.0.2.2", 1 << 20);
    bool ran = false;
    StrangerWork::Turn turn;
    busy.Connect("192.0.2.3");
    busy.Ask(
        "192.0.2.3", [&] { return ran = true; }, StrangerWork::Doing::Awaiting, turn);
    busy.Disconnect("192.0.2.3");
    std::this_thread::sleep_for(10ms);
    busy.Ask(
        "192.0.2.4", [] { return true; }, StrangerWork::Doing::Reading, turn);
    io.run_for(200ms);
    EXPECT_TRUE(ran);
}

/// A browser loading the page: the page on its first connection, the rest on its second.
void LoadPage(StrangerWork& work, const std::string& address) {
    work.Connect(address);
    work.Paged(address, 0);
    work.Connect(address);
}

TEST(StrangerWork, AHeadStartGoesToAnAddressThatLoadsThePageNotToOneThatOnlyOpensSockets) {
    boost::asio::io_context io;
    StrangerWork work(io.get_executor(), WebServer::Limits{});
    // More addresses than a home network has, each with two sockets, as a flood of code holders.
    for (int host = 0; host < 300; ++host) {
        const std::string address = fmt::format("10.0.{}.{}", host >> 8, host & 255);
        work.Connect(address);
        work.Connect(address);
    }
    LoadPage(work, "198.51.100.1");
    EXPECT_TRUE(work.Ahead("198.51.100.1"));
    EXPECT_FALSE(work.Ahead("10.0.0.1"));
}

TEST(StrangerWork, APageLoadThatFoundNoHeadStartLeftGetsOneAsItGoesOnWhileAFloodAskingAgainGetsNone) {
    boost::asio::io_context io;
    StrangerWork work(io.get_executor(), WebServer::Limits{});
    // A flood that loads the page from each of a network's 250 addresses takes every head start there is, and a
    // phone's browser that begins its load just then finds none left.
    const auto flood = [](int host) { return fmt::format("192.168.1.{}", host); };
    for (int host = 1; host <= 250; ++host) LoadPage(work, flood(host));
    const std::string browser = "198.51.100.1";
    LoadPage(work, browser);
    ASSERT_FALSE(work.Ahead(browser));
    // While the flood asks again for what it was sent, and more come back, the browser's next files find one.
    std::this_thread::sleep_for(500ms);
    for (int host = 1; host <= 250; ++host) work.Paged(flood(host), 0);
    work.Paged(browser, 1);
    EXPECT_TRUE(work.Ahead(browser));
    EXPECT_FALSE(work.Ahead(flood(250)));
}

TEST(StrangerWork, AHeadStartCoversAPageWithItsFontsAndEndsWhenAFileIsAskedAgain) {
    boost::asio::io_context io;
    StrangerWork work(io.get_executor(), WebServer::Limits{});
    constexpr std::size_t kPage = 410 << 10;  // the phone page with its fonts
    // A page's worth of files sent leaves the address ahead for its socket's texts; as much read does not.
    const std::string loads = "198.51.100.1", reads = "198.51.100.2";
    LoadPage(work, loads);
    LoadPage(work, reads);
    work.Charge(loads, kPage, StrangerWork::Doing::Paging);
    work.Charge(reads, kPage, StrangerWork::Doing::Reading);
    EXPECT_TRUE(work.Ahead(loads));
    EXPECT_FALSE(work.Ahead(reads));

    // A file asked for again, as a flood does that asks for the fonts on and on, ends what is left of it; so does
    // another load while the first one's connections are still there. Once they have all closed, a load after a
    // second's quiet has it again.
    for (const std::string& address : {"198.51.100.3", "198.51.100.4"}) {
        LoadPage(work, address);
        work.Paged(address, 1);
        ASSERT_TRUE(work.Ahead(address)) << address;
        work.Paged(address, address.ends_with('3') ? 1 : 0);
        EXPECT_FALSE(work.Ahead(address)) << address;
    }
    const std::string back = "198.51.100.3";
    work.Disconnect(back);
    work.Disconnect(back);
    std::this_thread::sleep_for(1500ms);
    LoadPage(work, back);
    EXPECT_TRUE(work.Ahead(back));
}

TEST(StrangerWork, AnAddressThatNeverWonAHeadStartIsNotAheadHoweverFarTheQueueHasMovedOn) {
    boost::asio::io_context io;
    StrangerWork work(io.get_executor(), WebServer::Limits{});
    // A request never ended, read once and waiting for the rest, as a flood of slow sockets sends.
    const std::string slow = "192.0.2.1", busy = "198.51.100.1";
    StrangerWork::Turn turn;
    work.Connect(slow);
    work.Ask(
        slow, [] { return true; }, StrangerWork::Doing::Awaiting, turn);
    // Another address is served a few font pieces' worth, and the queue moves on past both.
    work.Connect(busy);
    for (int piece = 0; piece < 4; ++piece) {
        work.Ask(
            busy, [] { return true; }, StrangerWork::Doing::Reading, turn);
        work.Charge(busy, 64 << 10);
    }
    EXPECT_FALSE(work.Ahead(slow));
    EXPECT_FALSE(work.Ahead(busy));
}

TEST(StrangerWork, AHeadStartIsEarnedBackInQuietNotByAnAddressThatStaysWithoutLoadingThePage) {
    boost::asio::io_context io;
    WebServer::Limits limits;
    limits.strangerHeadStartBytes = 256 << 10;
    StrangerWork work(io.get_executor(), limits);
    // Each loads the page on two connections, and wins its head start.
    const std::string stays = "198.51.100.1", goes = "198.51.100.2";
    for (const std::string& address : {stays, goes}) {
        LoadPage(work, address);
        ASSERT_TRUE(work.Ahead(address)) << address;
        work.Spend(address, 300 << 10);  // more than its head start
        EXPECT_FALSE(work.Ahead(address)) << address;
        work.Disconnect(address);
    }
    // One keeps a socket, as a page does; the other goes.
    work.Disconnect(goes);
    std::this_thread::sleep_for(1500ms);  // over a second of quiet
    StrangerWork::Turn turn;
    work.Ask(
        stays, [] { return true; }, StrangerWork::Doing::Reading, turn);
    work.Connect(goes);
    EXPECT_FALSE(work.Ahead(stays));
    EXPECT_TRUE(work.Ahead(goes));
}

TEST(StrangerWork, AStepThatWaitsForTheClientIsNotLeftBehindACrowdThatCameAfterIt) {
    boost::asio::io_context io;
    WebServer::Limits limits;
    limits.strangerBurstBytes = 2048;
    limits.strangerBytesPerSecond = 64 << 10;
    StrangerWork work(io.get_executor(), limits);
    work.Spend("192.0.2.1", 1 << 20);  // the budget is spent: every step waits
    // A phone that has said a few things already, as one that gave the code, and now waits to send its name.
    const std::string phone = "198.51.100.1";
    work.Connect(phone);
    work.Spend(phone, 16 << 10);
    std::vector<std::string> served;
    std::vector<StrangerWork::Turn> turns(33);
    work.Ask(
        phone, [&] { return served.push_back(phone), true; }, StrangerWork::Doing::Awaiting, turns.back());
    // A crowd at a newcomer's level comes after it.
    for (int host = 0; host < 32; ++host) {
        const std::string each = fmt::format("192.0.2.{}", 100 + host);
        work.Ask(
            each, [&served, each] { return served.push_back(each), true; }, StrangerWork::Doing::Reading,
            turns[std::size_t(host)]);
    }
    for (int tries = 0; tries < 100 && served.size() < turns.size(); ++tries) io.run_for(100ms);
    ASSERT_EQ(served.size(), turns.size());
    EXPECT_EQ(served.front(), phone);
}

TEST(StrangerWork, ASeatedPhonesAddressGoesAheadOfEveryoneThroughItsSeatsGrace) {
    boost::asio::io_context io;
    WebServer::Limits limits;
    limits.strangerBurstBytes = 2048;
    limits.strangerBytesPerSecond = 64 << 10;
    limits.seatGrace = 60s;
    StrangerWork work(io.get_executor(), limits);
    enum class Phone { Seated, LeftWithinGrace, NeverSeated };
    for (const Phone phone : {Phone::Seated, Phone::LeftWithinGrace, Phone::NeverSeated}) {
        const std::string address = fmt::format("198.51.100.{}", int(phone));
        if (phone != Phone::NeverSeated) work.Seat(address);
        if (phone == Phone::LeftWithinGrace) work.Unseat(address);
        // A crowd of newcomers fills the budget, their first steps before the phone's.
        work.Spend("192.0.2.1", 1 << 20);
        std::vector<std::string> served;
        std::vector<StrangerWork::Turn> turns(17);
        for (int host = 0; host < 16; ++host) {
            const std::string each = fmt::format("192.0.2.{}", 100 + 16 * int(phone) + host);
            work.Ask(
                each, [&served, each] { return served.push_back(each), true; }, StrangerWork::Doing::Reading,
                turns[std::size_t(host)]);
        }
        work.Ask(
            address, [&served, address] { return served.push_back(address), true; }, StrangerWork::Doing::Reading,
            turns.back());
        io.restart();
        for (int tries = 0; tries < 100 && served.size() < turns.size(); ++tries) io.run_for(100ms);
        ASSERT_EQ(served.size(), turns.size()) << address;
        EXPECT_EQ(served.front() == address, phone != Phone::NeverSeated) << address;
    }
}

TEST(HostCheck, AWildcardStandsForEachOfThisMachinesAddressesAndABoundOneForItselfAlone) {
    const auto any = boost::asio::ip::address_v4::any();
    const auto elsewhere = boost::asio::ip::make_address("192.0.2.10");
    const std::string lan = FindLanAddress() + ":7420";
    const std::tuple<boost::asio::ip::address, std::string, std::optional<std::string>> cases[] = {
        {any, lan, lan},
        {any, "[::1]:7420", "[::1]:7420"},
        {any, "203.0.113.9:7420", std::nullopt},
        {any, "0.0.0.0:7420", std::nullopt},
        {elsewhere, "192.0.2.10:7420", "192.0.2.10:7420"},
        {elsewhere, "localhost:7420", "localhost:7420"},
        {elsewhere, "192.0.2.11:7420", std::nullopt},
        {elsewhere, "192.0.2.10", std::nullopt},
    };
    for (const auto& [bound, host, spelt] : cases) EXPECT_EQ(HostCheck(bound, 7420).Spell(host), spelt) << host;
    EXPECT_EQ(HostCheck(elsewhere, 80).Spell("192.0.2.10"), "192.0.2.10");
}

TEST(Inbox, AFloodGetsOneShareATakeHoweverOftenItReconnects) {
    Inbox inbox;
    const auto ignore = [](const std::string&) {};
    const auto playerTextsTaken = [&] {
        std::map<std::string, std::size_t> bytes;
        for (const Inbox::Arrival& each : inbox.Take()) bytes[each.connection->address] += each.text.size();
        EXPECT_LE(bytes["flood"], Inbox::kShare);
        return bytes["player"] / (Inbox::kShare / 2);
    };
    const std::string half(Inbox::kShare / 2, 'x');
    for (int connections = 0; connections < 100; ++connections) LocalSocket(inbox, ignore, "flood").Send(half);
    LocalSocket player(inbox, ignore, "player");
    for (int texts = 0; texts < 3; ++texts) player.Send(half);

    EXPECT_EQ(playerTextsTaken(), 2u);
    EXPECT_EQ(playerTextsTaken(), 1u);  // what waits beyond the share comes next time
    EXPECT_EQ(playerTextsTaken(), 0u);
}

TEST(Inbox, KeepsEachConnectionsOrderAndTakesConnectionsInTurn) {
    Inbox inbox;
    std::vector<std::unique_ptr<LocalSocket>> lines;
    for (int i = 0; i < 2; ++i) lines.push_back(std::make_unique<LocalSocket>(inbox, [](const std::string&) {}));
    for (const char* text : {"a1", "a2", "a3"}) lines[0]->Send(text);
    for (const char* text : {"b1", "b2"}) lines[1]->Send(text);
    lines[0].reset();

    std::vector<std::string> seen;
    for (const Inbox::Arrival& each : inbox.Take()) {
        const char* kinds[] = {"opened", "", "closed"};
        seen.push_back(each.kind == Kind::Text ? each.text : kinds[int(each.kind)]);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "opened", "a1", "b1", "a2", "b2", "a3", "closed"}));
}

TEST(Inbox, WhatWaitsFromOneAddressIsBoundedAndOthersStillGetIn) {
    Inbox inbox;
    const std::string kilobyte(1024, 'x');
    std::vector<std::unique_ptr<LocalSocket>> flood;
    int posted = 0;
    for (int connection = 0; connection < 200; ++connection) {
        flood.push_back(std::make_unique<LocalSocket>(
            inbox, [](const std::string&) {}, "flood"));
        for (int text = 0; text < 100 && flood.back()->IsOpen(); ++text) {
            flood.back()->Send(kilobyte);
            posted += flood.back()->IsOpen();
        }
    }
    EXPECT_LE(posted, int(Inbox::kMaxWaitingFrom / kilobyte.size()) + 1);
    LocalSocket player(
        inbox, [](const std::string&) {}, "player");
    player.Send(kilobyte);
    EXPECT_TRUE(player.IsOpen());
    EXPECT_TRUE(std::ranges::any_of(inbox.Take(), [](const Inbox::Arrival& each) {
        return each.connection->address == "player" && each.kind == Kind::Text;
    }));
}

}  // namespace
}  // namespace palisk::test
