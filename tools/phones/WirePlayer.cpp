#include "phones/WirePlayer.h"

#include "phones/SteadyPhone.h"
#include "phones/WireClient.h"

namespace palisk {
namespace {

// A little off the frame, so that the sends sweep over every phase of it.
constexpr auto kSendInterval = std::chrono::microseconds(16'600);
constexpr auto kWelcomePatience = std::chrono::seconds(60);  // a welcome waits for the disk, however slow

void Play(std::stop_token stop, int port, std::string roomCode, int number) {
    using Clock = WirePlayer::Clock;
    WireClient phone(port);
    phone.SetPatience(kWelcomePatience);
    // Input before the welcome would reach nobody's seat.
    if (!Arrive(phone, {{"code", roomCode}}, std::to_string(number)).seated) return;
    phone.SetPatience({});
    const Json touch = Json::Object({{"state", "move"}, {"x", 0.25}, {"y", 0.75}});
    Clock::time_point due = Clock::now() + kSendInterval * number / 4;
    for (int count = 0; !stop.stop_requested(); ++count) {
        std::this_thread::sleep_until(due += kSendInterval);
        const auto sent = Clock::now().time_since_epoch().count();
        phone.SendInput(Json::Object({{"input", "Unknown"}, {"data", touch}, {"count", count}, {"sent", sent}}));
        phone.DiscardReceived();
    }
}

}  // namespace

WirePlayer::WirePlayer(int port, const std::string& roomCode, int number) : thread(Play, port, roomCode, number) {}

}  // namespace palisk
