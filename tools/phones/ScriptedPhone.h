// A phone for tests and playtests. It talks to the real PhoneService in the page's own packets and knows only what a
// page is told. Nothing here steps the frame: what it sends arrives in the next one.
//
//     ScriptedPhone ann("Ann");
//     ann.Join();                       // connected after one frame, has its lists after two
//     ann.Choose("submit", "CheyTac");  // pressed in the next frame, released in the one after
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Maths.h"

namespace palisk {

class LocalSocket;

class ScriptedPhone {
public:
    struct DirectMessage {
        std::string name;
        std::string value;
    };

    explicit ScriptedPhone(std::string name);
    ScriptedPhone(const ScriptedPhone&) = delete;
    ~ScriptedPhone();

    /// As a new player the first time, as the same one after that.
    void Join();
    /// Closes the page, as a reload or a closed tab does. The game hears of it after PhoneService::kGrace seconds,
    /// unless Join comes first.
    void Drop();
    /// Falls silent, as a locked phone or one out of the Wi-Fi does: the game hears of the silence at once, and of the
    /// departure after PhoneService::kSilentGrace seconds, unless Join comes first.
    void LoseSignal();
    /// Makes this a returning player whose "user_data" holds that progress. Call it before Join.
    void SeedProgress(const std::string& progressJson);

    void Press(std::string_view entry);
    void Release(std::string_view entry);
    /// Presses or releases, unless the entry is that way already.
    void Hold(std::string_view entry, bool down);
    void Tap(std::string_view entry);
    /// A tap that carries a choice.
    void Choose(std::string_view entry, std::string_view data);

    /// Points are fractions of the touch area, y down.
    void TouchStart(Vec2 point);
    void TouchMove(Vec2 point);
    void TouchEnd();

    bool IsSeated() const { return device > 0; }
    int Device() const { return device; }
    /// -1 until it has one.
    int Number() const { return number; }
    bool IsMaster() const { return master; }
    /// Empty until it has one.
    std::string View() const;
    std::string Color() const;
    std::vector<bool> TakenPositions() const;
    /// The "WAITING FOR..." text that all phones share.
    std::string SharedMessage() const;
    /// The value of the latest direct message of that name.
    std::optional<std::string> Latest(std::string_view name) const;
    /// The same, parsed; null when there was none.
    Json LatestJson(std::string_view name) const;
    /// Keeps only the latest message of each name, so that a long run does not grow.
    void ForgetHistory();

    // Below the page's level, for trying the service itself.

    /// Opens a socket and says nothing. Without an address it calls from its own, as every phone has one.
    void Dial(std::string from = {});
    void SendText(std::string text);
    void SendInput(Json message);
    bool IsOnline() const;
    /// The latest packet of that type; null when there was none.
    const Json& LatestPacket(std::string_view type) const { return packets[type]; }

    const std::string nickname;
    const std::string address;  // "local 1", "local 2" ...: one of its own, which the room limits as a device's
    std::string token;
    std::vector<DirectMessage> messages;  // all so far; clear it at will
    std::vector<std::string> views;       // each change of view so far; clear it at will
    /// Called with each packet once it is taken in. The game's sends reach the phone at once, so a test can see there
    /// what the game had done before it sent that packet.
    std::function<void(const Json& packet)> onPacket;

private:
    void Receive(const Json& packet);
    void SendTouch(std::string_view state);
    const Json& Own(std::string_view stateKey) const;

    std::unique_ptr<LocalSocket> socket;
    int device = 0;
    int number = -1;
    bool master = false;
    Json screenState;
    Json packets;
    std::vector<std::string> held;
    Vec2 finger;
};

}  // namespace palisk
