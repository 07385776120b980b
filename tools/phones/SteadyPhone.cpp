#include "phones/SteadyPhone.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "service/transport/Connection.h"

namespace palisk {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;
constexpr auto kArrivalPatience = std::chrono::seconds(5);

}  // namespace

Arrival Arrive(WireClient& phone, std::vector<JsonMember> hello, std::string_view nickname) {
    if (phone.Upgrade() != 101) return {.refusal = "closed"};
    if (!phone.Send(Packet("hello", std::move(hello)))) return {.refusal = "closed"};
    while (const auto text = phone.Receive()) {
        const std::optional<Json> packet = Json::Parse(*text);
        if (!packet) continue;
        const std::string& type = (*packet)["type"].AsText();
        if (type == "welcome") {
            phone.seated = true;
            return {.seated = true, .token = (*packet)["token"].AsText()};
        }
        if (type == "refused") return {.refusal = (*packet)["reason"].AsText()};
        if (type == "choose" && !nickname.empty() && !phone.Send(Packet("register", {{"nickname", nickname}}))) break;
        if (type == "choose" && nickname.empty()) return {.refusal = "choose"};
    }
    return {.refusal = "closed"};
}

std::unique_ptr<WireClient> ArriveWithin(int port, int host, const std::vector<JsonMember>& hello,
                                         std::string_view nickname, std::chrono::milliseconds patience) {
    constexpr auto kRetry = std::chrono::milliseconds(100);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + patience;
    for (; Clock::now() < giveUp; std::this_thread::sleep_for(kRetry)) {
        try {
            auto phone = std::make_unique<WireClient>(port, host);
            phone->SetPatience(std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now()));
            if (Arrive(*phone, hello, nickname).seated) return phone;
        } catch (const std::runtime_error&) {
            // nobody took the call
        }
    }
    return nullptr;
}

SteadyPhone::SteadyPhone(int port, std::vector<JsonMember> hello, std::string_view nickname, int host)
    : client(port, host) {
    std::string given;
    for (const auto& [name, value] : hello)
        if (name == "token") given = value.AsText();
    client.SetPatience(kArrivalPatience);
    const Arrival arrival = Arrive(client, std::move(hello), nickname);
    if (!arrival.seated) throw std::runtime_error("the game did not seat the steady phone: " + arrival.refusal);
    client.SetPatience({});
    token = arrival.token.empty() ? given : arrival.token;
    seated = true;
    listener = std::jthread([this] { Listen(); });
    talker = std::jthread([this](std::stop_token stop) { Talk(stop); });
}

SteadyPhone::~SteadyPhone() {
    talker.request_stop();
    if (talker.joinable()) talker.join();
    client.HangUp();
}

void SteadyPhone::LoseWifi() {
    talker.request_stop();
    talker.join();
    client.GoDeaf();  // the listener sees the end and stops
    listener.join();
}

void SteadyPhone::Begin() {
    const std::scoped_lock lock(mutex);
    firstPing = nextPing;
    roundTrips.clear();
}

SteadyPhone::Figures SteadyPhone::End(std::chrono::milliseconds patience) {
    int lastPing;
    {
        const std::scoped_lock lock(mutex);
        lastPing = nextPing;
    }
    const Clock::time_point giveUp = Clock::now() + patience;
    const auto stillOut = [&] {
        const std::scoped_lock lock(mutex);
        return unanswered.lower_bound(firstPing) != unanswered.lower_bound(lastPing);
    };
    while (seated && stillOut() && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(10));

    const std::scoped_lock lock(mutex);
    Figures figures{.roundTrips = std::move(roundTrips), .unseated = !seated};
    roundTrips.clear();
    const auto first = unanswered.lower_bound(firstPing), last = unanswered.lower_bound(lastPing);
    figures.lost = int(std::distance(first, last));
    unanswered.erase(unanswered.begin(), last);  // a pong that comes later belongs to no window
    firstPing = lastPing;
    return figures;
}

void SteadyPhone::Talk(std::stop_token stop) {
    const auto touch = [](std::string_view state, int count) {
        const double x = 0.5 + 0.3 * std::sin(count * 0.05);  // the thumb sweeps to and fro
        return Json::Object({{"input", "Unknown"}, {"data", Json::Object({{"state", state}, {"x", x}, {"y", 0.6}})}});
    };
    Clock::time_point due = Clock::now();
    for (int count = 0; !stop.stop_requested() && seated; ++count) {
        std::this_thread::sleep_until(due += kTouchInterval);
        if (!client.SendInput(touch(count == 0 ? "start" : "move", count))) break;
        if (count % kTouchesPerPing != 0) continue;
        int ping;
        {
            const std::scoped_lock lock(mutex);
            ping = nextPing++;
            unanswered[ping] = Clock::now();
        }
        if (!client.Send(Packet("ping", {{"sent", ping}}))) break;
    }
}

void SteadyPhone::Listen() {
    while (const auto text = client.Receive()) {
        const std::optional<Json> packet = Json::Parse(*text);
        if (!packet) continue;
        const std::string& type = (*packet)["type"].AsText();
        if (type == "replaced" || type == "refused") break;
        if (type != "pong") continue;
        const Clock::time_point now = Clock::now();
        const std::scoped_lock lock(mutex);
        const auto sent = unanswered.find(int((*packet)["sent"].AsInt(-1)));
        if (sent == unanswered.end()) continue;
        if (sent->first >= firstPing) roundTrips.push_back(Milliseconds(now - sent->second).count());
        unanswered.erase(sent);
    }
    seated = false;
}

double SteadyPhone::Figures::Quantile(double share) const {
    const std::size_t count = roundTrips.size() + std::size_t(lost);
    if (count == 0) return INFINITY;
    std::vector<double> sorted = roundTrips;
    std::ranges::sort(sorted);
    const auto index = std::size_t(std::ceil(share * double(count))) - 1;
    return index < sorted.size() ? sorted[index] : INFINITY;
}

}  // namespace palisk
