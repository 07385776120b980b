// The controller service: who is playing, what their phones send and are shown, and what is stored for them.
// docs/phone-protocol.md has the wire format.
//
// Device 0 is the screen; phones count from 1 and keep their id for the whole run. Everything here belongs to the main
// thread, and events are raised only inside Step, ahead of the frame's hooks:
//   - Ready comes once, with no phone listed yet.
//   - Inside a connect or disconnect, the queries reflect that change and no later one.
//   - A phone that loses its socket lets go of its buttons at once but stays connected, with its number, for
//     kSilentGrace seconds, so that a locked phone or a walk out of the Wi-Fi comes back to its place; a page that
//     closes says so, and keeps its seat kGrace seconds, enough for a reload.
//   - OnSilent tells of such a silence in the step that notices it, and OnHeardAgain of the phone's return to its
//     seat; both come between the phone's OnConnect and its OnDisconnect, and a page that closed causes neither.
//   - OnPageClosed tells of a page that closed in the step that notices it, also between OnConnect and OnDisconnect;
//     the page that comes back in its stead is no news.
//   - Loads and adverts are answered in the next step; "stored" comes once the data is on the disk.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Json.h"

namespace palisk {

class Inbox;
class PlayerStore;

class PhoneService {
public:
    static constexpr float kGrace = 5;         // seconds that a seat waits for a page that closed
    static constexpr float kSilentGrace = 60;  // seconds that a seat waits for a phone that fell silent

    struct Options {
        std::string title = "sniper";       // tells the page which pad to show
        std::filesystem::path playersFile;  // without one, players last for this run only
        bool repeatable = true;             // wait for the disk, so that "stored" always comes in the next step
    };

    /// The one service. Until it is opened it works with the default options.
    static PhoneService& Get();
    /// Starts afresh, not ready and with no phones; subscriptions stay. Throws std::runtime_error for a bad file.
    void Open(Options options);
    /// Tells the game and every phone that it has ended, and finishes the writes under way, with a last try of those
    /// that failed. Gives who is not on the disk, how many and why, in a sentence for the host; empty once all are.
    std::string Close();
    /// ServiceLink calls this once a frame.
    void Step();

    float grace = kGrace;              // seconds, above 0
    float silentGrace = kSilentGrace;  // seconds, above 0

    Event<const std::string&> OnReady;  // with the room code
    Event<int> OnConnect;
    Event<int> OnDisconnect;
    /// A seated phone lost its socket without saying goodbye, and its seat waits for it; a socket replaced by another
    /// of the same phone within a step is no silence.
    Event<int> OnSilent;
    /// A silent phone is back on its seat.
    Event<int> OnHeardAgain;
    /// A seated phone's page closed, saying so, and its seat waits `grace` seconds for a reload; a page replaced by
    /// another of the same phone within a step closed nothing.
    Event<int> OnPageClosed;
    Event<int, const Json&> OnMessage;
    /// The page offers no way to rename a player and keeps no state of its own, so it never causes these two.
    Event<int> OnDeviceProfileChange;
    Event<int> OnCustomDeviceStateChange;
    Event<> OnAdShow;
    Event<bool> OnAdComplete;  // whether an advert was shown
    Event<> OnGameEnd;
    /// {uid: {key: value}} without the players who have nothing stored, and the uids that were asked for.
    Event<const Json&, const std::vector<std::string>&> OnPersistentDataLoaded;
    Event<const std::string&> OnPersistentDataStored;  // with the uid
    /// With a sentence for the host: a write that failed, or a player who was not being saved and is now.
    Event<const std::string&> OnStoreFailed;

    bool IsReady() const;
    /// Milliseconds on the wall clock that phones stamp their touches with.
    std::int64_t ServerTime() const;

    /// The connected phones, the longest-connected first.
    const std::vector<int>& ControllerIds() const;
    /// The longest-connected phone; 0 when there is none.
    int MasterId() const;
    /// Empty for a device that never connected.
    std::string Uid(int device) const;
    std::string Nickname(int device) const;
    bool IsLoggedIn(int device) const;

    /// Numbers that many of the connected phones from 0; all of them for -1. Nothing else changes a number.
    void SetActivePlayers(int maximum = -1);
    /// In number order.
    const std::vector<int>& ActivePlayerIds() const;
    /// -1 for a device that has none.
    int PlayerNumber(int device) const;

    void Message(int device, const Json& message);
    /// A passing line on the phone, beside what the game shows: something the player should know.
    void Notify(int device, std::string_view text);
    /// The object that every phone can read. Phones get each write, in order with their messages.
    const Json& ScreenState() const;
    void SetScreenState(Json state);
    void SetScreenProperty(std::string_view key, Json value);
    /// Tells the page, as each phone joins, about a switch of the game.
    void SetPageOption(std::string_view key, Json value);

    void RequestPersistentData(std::vector<std::string> uids);
    void StorePersistentData(std::string_view key, Json value, const std::string& uid);
    /// The same, back once it is on the disk: for a change that the phone is to be shown as kept. When it could not be
    /// written the stored data is as before, the phone and the host are told in the next step, and the reason comes
    /// back (the end of a plain sentence, "the disk is full"); empty when it is stored.
    std::string StorePersistentDataNow(std::string_view key, Json value, const std::string& uid);
    /// There are no adverts: one begins and completes in the next step.
    void ShowAd();
    /// Height of the bar that a service would draw over the screen.
    float BarHeight() const { return 0; }

    // For the host

    const std::string& RoomCode() const;
    /// The long secret that lets a phone in without the code, whatever the wrong codes tried before.
    const std::string& RoomKey() const;
    /// "192.168.1.20:7420/KXWT", to be typed; empty until a web server has told its address.
    std::string JoinAddress() const;
    /// "http://192.168.1.20:7420/KXWT#" and the room key, for the QR code; the key, after the '#', never reaches the
    /// web server as a path. Empty like JoinAddress.
    std::string ScanAddress() const;
    void SetPublicAddress(std::string hostAndPort);
    /// The nickname of the saved player whom a new phone asks to be; empty when none asks. Claims take turns, and the
    /// host is asked about one at a time.
    std::string ClaimedNickname() const;
    /// Answers the claim of ClaimedNickname.
    void AnswerClaim(bool granted);
    /// Claims that wait their turn behind it.
    int ClaimsWaiting() const;
    /// Phones that were refused a place, because the room is full or has as many from their address as it takes, and
    /// that still wait.
    int PhonesWithoutPlace() const;

    /// Where transports deliver. It lasts as long as the service.
    Inbox& GetInbox() { return *inbox; }
    PlayerStore& Store();

private:
    class Session;

    PhoneService();
    ~PhoneService();

    std::unique_ptr<Inbox> inbox;
    std::unique_ptr<Session> session;
};

}  // namespace palisk
