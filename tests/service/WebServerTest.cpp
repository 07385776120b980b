#include "service/transport/WebServer.h"

#include <deque>
#include <thread>

#include "engine/assets/Files.h"
#include "harness/Harness.h"
#include "phones/WireClient.h"
#include "service/transport/LocalSocket.h"

namespace palisk::test {
namespace {

using Kind = Inbox::Arrival::Kind;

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

    /// All that arrives up to the first arrival of that kind.
    std::vector<Inbox::Arrival> Await(Kind kind) {
        std::vector<Inbox::Arrival> arrivals;
        while (!std::ranges::count(arrivals, kind, &Inbox::Arrival::kind)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::ranges::move(inbox.Take(), std::back_inserter(arrivals));
        }
        return arrivals;
    }

    Inbox inbox;
    WebServer server{inbox, Page(), "127.0.0.1", 0};
};

TEST_F(WebServerTest, ServesOnlyThePageAndOnlyItsOwnOriginGetsASocket) {
    const std::pair<const char*, int> cases[] = {
        {"/", 200},          {"/KXWT", 200},           {"/js/main.js?v=1", 200},     {"/js/", 404},
        {"/notes.txt", 404}, {"/../secret.html", 404}, {"/%2e%2e/secret.html", 404}, {"//etc/passwd", 404}};
    for (const auto& [target, status] : cases) EXPECT_EQ(WireClient(server.Port()).Get(target), status) << target;
    EXPECT_EQ(WireClient(server.Port()).Upgrade("http://elsewhere.example"), 403);
    EXPECT_EQ(WireClient(server.Port()).Upgrade(), 101);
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

TEST_F(WebServerTest, DropsASocketThatMisbehaves) {
    using Offence = std::function<void(WireClient&, Connection&)>;
    const std::pair<const char*, Offence> offences[] = {
        {"too long", [](WireClient& phone, Connection&) { phone.Send(std::string(2000, 'x')); }},
        {"not UTF-8", [](WireClient& phone, Connection&) { phone.Send("\xff\xfe"); }},
        {"binary", [](WireClient& phone, Connection&) { phone.Send("x", WireClient::Opcode::Binary); }},
        {"too fast",
         [](WireClient& phone, Connection&) {
             for (int i = 0; i < 5000; ++i) phone.Send("flood");
         }},
        {"not reading",
         [](WireClient&, Connection& line) {
             for (int i = 0; i < 500; ++i) line.Send(std::string(60000, 'x'));
         }},
        {"silent", [](WireClient&, Connection&) {}},
    };
    for (const auto& [name, offend] : offences) {
        WireClient phone(server.Port());
        phone.Upgrade();
        offend(phone, *Await(Kind::Opened).back().connection);
        if (name != std::string_view("not reading")) phone.Receive();
        const auto arrivals = Await(Kind::Closed);
        EXPECT_LT(arrivals.size(), name == std::string_view("too fast") ? 5000u : 2u) << name;
    }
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

TEST_F(WebServerTest, TurnsAwayConnectionsBeyondTheLimit) {
    std::deque<WireClient> crowd;
    while (crowd.size() < 500 && crowd.emplace_back(server.Port()).Get("/") == 200) {
    }
    EXPECT_EQ(crowd.size(), 65u);
}

TEST_F(WebServerTest, ABusyPortIsAnErrorOnlyWhenItWasAskedFor) {
    EXPECT_THROW(WebServer(inbox, {}, "127.0.0.1", server.Port()), std::runtime_error);
    const WebServer first(inbox, {}, "127.0.0.1", std::nullopt);
    const WebServer second(inbox, {}, "127.0.0.1", std::nullopt);
    EXPECT_NE(first.Port(), second.Port());
}

}  // namespace
}  // namespace palisk::test
