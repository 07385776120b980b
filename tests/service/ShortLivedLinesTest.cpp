#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "harness/Harness.h"
#include "phones/ScriptedPhone.h"
#include "service/PhoneService.h"
#include "service/ServiceLink.h"
#include "service/transport/Connection.h"
#include "service/transport/LocalSocket.h"

namespace palisk::test {
namespace {

using Kind = Inbox::Arrival::Kind;

/// A line that the test posts for by hand, so that it sees each refusal.
class Line : public Connection {
public:
    using Connection::Connection;
    void Send(std::string) override {}
    void Close() override {}
};

// However fast lines come and go from one address, what waits from it stays within its bound, while the service still
// hears the end of every line that it saw open, of no other, and another address's phone loses nothing.
TEST(ShortLivedLines, LeaveTheInboxABoundedBacklogAndAnEndForEveryOpeningTaken) {
    constexpr int kFrames = 60, kLinesAFrame = 1000;
    constexpr std::size_t kMostWaiting = Inbox::kMaxWaitingFrom / Inbox::kLeastCost + 2;  // arrivals
    const struct {
        const char* name;
        std::vector<std::string> texts;  // that each line sends before it goes
    } storms[] = {
        {"opens and goes", {}},
        {"says hello and goes", {R"({"type":"hello","token":"t"})"}},
        {"sends a burst and goes", std::vector<std::string>(5, std::string(300, 'x'))},
    };
    for (const auto& storm : storms) {
        Inbox inbox;
        const auto phone = std::make_shared<Line>("phone");
        ASSERT_TRUE(inbox.Post({Kind::Opened, phone, {}}));
        std::size_t accepted = 0, taken = 0, mostWaiting = 0;
        int phoneTexts = 0;
        std::set<const Connection*> seenOpen;
        std::vector<ConnectionPtr> lines;
        for (int frame = 0; frame < kFrames + 100; ++frame) {
            for (int i = 0; i < kLinesAFrame && frame < kFrames; ++i) {
                const auto line = std::make_shared<Line>("storm");
                if (!inbox.Post({Kind::Opened, line, {}})) continue;  // it is hung up without a word
                lines.push_back(line);  // so that no later line takes its address while the test counts it
                ++accepted;
                for (const std::string& text : storm.texts) accepted += inbox.Post({Kind::Text, line, text});
                accepted += inbox.Post({Kind::Closed, line, {}});
            }
            ASSERT_TRUE(inbox.Post({Kind::Text, phone, "touch"}));
            mostWaiting = std::max(mostWaiting, accepted - taken);
            for (const Inbox::Arrival& arrival : inbox.Take()) {
                if (arrival.connection == phone) {
                    phoneTexts += arrival.kind == Kind::Text;
                    continue;
                }
                ++taken;
                if (arrival.kind == Kind::Opened) seenOpen.insert(arrival.connection.get());
                if (arrival.kind == Kind::Closed) {
                    EXPECT_EQ(seenOpen.erase(arrival.connection.get()), 1u) << storm.name;
                }
            }
            ASSERT_EQ(phoneTexts, frame + 1) << storm.name << ": the phone's touch of each frame is taken in it";
        }
        EXPECT_LE(mostWaiting, kMostWaiting) << storm.name;
        EXPECT_EQ(taken, accepted) << storm.name << ": all drained";
        EXPECT_TRUE(seenOpen.empty()) << storm.name << ": an end for every opening";
        EXPECT_TRUE(inbox.Post({Kind::Opened, std::make_shared<Line>("storm"), {}})) << storm.name << ": open again";
    }
}

// The same through the service: a storm of sockets that rejoin by a token and hang up within the frame is caught up
// with in a few frames, after which a phone from that very address gets in.
TEST(ShortLivedLines, AStormOfRejoinsFromOneAddressIsCaughtUpWithAndItsAddressGetsInAgain) {
    PhoneService& service = PhoneService::Get();
    SceneObject::Create("Link")->AddComponent<ServiceLink>();
    service.Open({});
    RunFrames(2);
    ScriptedPhone stormer("Stormer");
    stormer.Join();
    RunFrames(2);
    ASSERT_TRUE(stormer.IsSeated());
    const std::string hello = Packet("hello", {{"token", stormer.token}});
    stormer.Drop();

    constexpr int kFrames = 30, kSocketsAFrame = 1000;
    for (int frame = 0; frame < kFrames; ++frame) {
        for (int i = 0; i < kSocketsAFrame; ++i)
            LocalSocket(
                service.GetInbox(), [](const std::string&) {}, "storm")
                .Send(hello);
        RunFrames(1);
    }

    // A page that finds no line calls again, as the real one does.
    constexpr int kPatientFrames = 120;  // generous: what the address may have waiting is taken in a few frames
    ScriptedPhone late("Late");
    int frames = 0;
    for (; frames < kPatientFrames && late.LatestPacket("choose").IsNull(); ++frames) {
        if (!late.IsOnline()) {
            late.Dial("storm");
            late.SendText(Packet("hello", {{"code", service.RoomCode()}}));
        }
        RunFrames(1);
    }
    EXPECT_LT(frames, kPatientFrames);
}

}  // namespace
}  // namespace palisk::test
