#include "service/PhoneService.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "service/players/Secrets.h"
#include "service/room/Lobby.h"
#include "service/room/Seat.h"

namespace palisk {
namespace {

constexpr std::size_t kMaxConnectedPhones = 16;
// A phone is one address. A host may hold the pads of a whole game of four in tabs of the laptop that runs it, and one
// more that waits its turn, with a spare; one address so never takes more than a third of the room.
constexpr std::ptrdiff_t kMostPhonesFromOneAddress = 6;
constexpr int kMaxPacketDepth = 4;
constexpr std::size_t kRoomIdLength = 12;  // hexadecimal digits

/// A fault in the game's handler must not cost the other phones their step.
template <class... Args>
void Raise(const Event<Args...>& event, const std::type_identity_t<Args>&... args) {
    Frame::Guard(nullptr, "a phone event", [&] { event(args...); });
}

}  // namespace

/// All that lasts from one Open to the next.
class PhoneService::Session final : public Lobby::Room {
public:
    Session(PhoneService& of, Options chosen) : service(of), options(std::move(chosen)), store(options.playersFile) {
        // A player who left may be dropped; the seat's record outlives that.
        store.held = [this](const SavedPlayer& player) { return IsSeated(player); };
    }

    void Step() {
        if (!std::exchange(ready, true)) Raise(service.OnReady, lobby.RoomCode());
        for (const auto& answer : std::exchange(answers, {})) answer();
        if (options.repeatable) store.WaitForWrites();
        ReportWrites();
        for (const std::string& sentence : store.TakeNotices()) Warn(sentence);
        for (const Inbox::Arrival& arrival : service.inbox->Take()) Handle(arrival);
        lobby.Step();
        // As the disk takes no time for a repeatable run, a phone is welcomed in the step that it asked in.
        while (options.repeatable && lobby.AwaitsWrites()) {
            store.WaitForWrites();
            ReportWrites();
        }
        for (const int device : std::vector(connected)) Serve(*SeatOf(device));
    }

    void ReportWrites() {
        for (const PlayerStore::Outcome& outcome : store.TakeOutcomes()) {
            if (lobby.Answer(outcome)) continue;
            if (!outcome.error.empty()) {
                ReportFailedWrite(outcome);
                continue;
            }
            // Each write carries the whole player, so one that went through has put its row on the disk.
            if (unsaved.erase(outcome.uid)) TellSaved(outcome.uid);
            if (outcome.ofData) Raise(service.OnPersistentDataStored, outcome.uid);
        }
    }

    Seat* SeatOf(int device) { return device > 0 && device <= std::ssize(seats) ? &seats[device - 1] : nullptr; }

    void Broadcast(const std::string& packet) {
        for (const int device : connected) SeatOf(device)->Send(packet);
    }

    void TellSeats() {
        for (const int device : connected) {
            SeatOf(device)->Send(
                Packet("seat", {{"number", service.PlayerNumber(device)}, {"master", device == service.MasterId()}}));
        }
    }

    PhoneService& service;
    Options options;
    PlayerStore store;
    Lobby lobby{*this, store};
    // Tells a page that reconnects whether it still speaks to the same run, without giving away the room code: after
    // a restart its code is stale and must not be tried again.
    const std::string roomId = Secrets::NewToken().substr(0, kRoomIdLength);
    bool ready = false;
    std::string publicAddress;
    std::vector<int> connected;
    std::vector<int> active;
    Json screenState = Json::Object();
    Json pageOptions = Json::Object();
    std::vector<std::function<void()>> answers;  // due in the next step
    std::set<ConnectionPtr> open;                // every socket, seated or not, to be told when the game ends

private:
    bool IsSeated(const SavedPlayer& player) const override {
        return std::ranges::any_of(connected, [&](int device) { return &seats[device - 1].player == &player; });
    }

    std::uint64_t Seatings() const override { return seatings; }

    std::string_view WhyNoPlace(const std::string& address, int promised, int promisedThere,
                                const SavedPlayer* returning) const override {
        const auto held = std::ranges::find_if(
            connected, [&](int device) { return returning && &seats[device - 1].player == returning; });
        // A seat held for its phone is in the room already; taken back from another address, it moves there.
        if (held != connected.end() && seats[*held - 1].Address() == address) return "";
        if (held == connected.end() && connected.size() + std::size_t(promised) >= kMaxConnectedPhones) return "full";
        const auto fromThere = [&](int device) { return seats[device - 1].Address() == address; };
        return std::ranges::count_if(connected, fromThere) + promisedThere >= kMostPhonesFromOneAddress ? "crowded"
                                                                                                        : "";
    }

    void Admit(const ConnectionPtr& connection, const SavedPlayer& player, const std::string& newToken,
               std::string_view unsavedBecause) override {
        const bool resumes = IsSeated(player);
        Seat* seat = FindSeat([&](const Seat& each) { return &each.player == &player; });
        if (!seat) seat = &seats.emplace_back(int(seats.size()) + 1, player);
        if (!resumes) connected.push_back(seat->device);
        seatings += !resumes;
        // A phone that comes back to the seat it holds changes nothing that is stored.
        if (!resumes) store.Visit(player);

        connection->Promote(Connection::Standing::Seated);
        seat->Attach(connection);
        deviceOn[connection.get()] = seat->device;
        if (!unsavedBecause.empty()) unsaved[player.uid] = std::string(unsavedBecause);
        std::vector<JsonMember> welcome{
            {"device", seat->device}, {"nickname", player.nickname}, {"token", newToken}, {"options", pageOptions}};
        if (const auto why = unsaved.find(player.uid); why != unsaved.end()) {
            welcome.push_back({"unsaved", fmt::format("Your progress is not being saved for now: {}.", why->second)});
        }
        seat->Send(Packet("welcome", std::move(welcome)));
        seat->Send(Packet("state", {{"state", screenState}}));
        TellSeats();
        seat->Replay();
        if (!resumes) Raise(service.OnConnect, seat->device);
    }

    void Warn(const std::string& sentence) override {
        Log::Error(fmt::format("[PhoneService] {}", sentence));
        Raise(service.OnStoreFailed, sentence);
    }

    Seat* FindSeat(const auto& matches) {
        const auto found = std::ranges::find_if(seats, matches);
        return found != seats.end() ? &*found : nullptr;
    }

    /// The seat whose socket this is; an entry left by a socket that has since been replaced goes on the way.
    Seat* SeatOn(const ConnectionPtr& connection) {
        const auto found = deviceOn.find(connection.get());
        if (found == deviceOn.end()) return nullptr;
        Seat* seat = SeatOf(found->second);
        if (seat && seat->Uses(connection)) return seat;
        deviceOn.erase(found);
        return nullptr;
    }

    void Handle(const Inbox::Arrival& arrival) {
        const ConnectionPtr& connection = arrival.connection;
        Seat* seat = SeatOn(connection);
        if (arrival.kind == Inbox::Arrival::Kind::Closed) {
            deviceOn.erase(connection.get());
            open.erase(connection);
        }
        switch (arrival.kind) {
            case Inbox::Arrival::Kind::Opened:
                open.insert(connection);
                return connection->Send(Packet("greeting", {{"title", options.title}, {"room", roomId}}));
            case Inbox::Arrival::Kind::Closed: return seat ? seat->Detach() : lobby.Forget(connection);
            case Inbox::Arrival::Kind::Text:
                if (const auto packet = Json::Parse(arrival.text, kMaxPacketDepth)) Receive(connection, seat, *packet);
        }
    }

    void Receive(const ConnectionPtr& connection, Seat* seat, const Json& packet) {
        const std::string& type = packet["type"].AsText();
        if (type == "ping") {
            connection->Send(Packet("pong", {{"sent", packet["sent"]}, {"time", service.ServerTime()}}));
        } else if (!seat) {
            lobby.Receive(connection, packet);
        } else if (type == "input" && packet["message"].IsObject()) {
            seat->Receive(packet["message"]);
        } else if (type == "leave") {
            seat->Detach(true);
        }
    }

    void Serve(Seat& seat) {
        for (const Json& message : seat.TakeFrame()) Raise(service.OnMessage, seat.device, message);
        TellAbsence(seat);
        if (seat.Absence() < (seat.SaidFarewell() ? service.grace : service.silentGrace)) return;
        silent.erase(seat.device);
        closed.erase(seat.device);
        std::erase(connected, seat.device);
        ++seatings;
        seat.ForgetMessages();
        TellSeats();
        Raise(service.OnDisconnect, seat.device);
    }

    /// Once a step, after the step's sockets have come and gone.
    void TellAbsence(const Seat& seat) {
        if (seat.IsSilent() != silent.contains(seat.device)) {
            if (seat.IsSilent()) {
                silent.insert(seat.device);
                Raise(service.OnSilent, seat.device);
            } else {
                silent.erase(seat.device);
                Raise(service.OnHeardAgain, seat.device);
            }
        }
        if (seat.IsClosed() == closed.contains(seat.device)) return;
        if (seat.IsClosed()) {
            closed.insert(seat.device);
            Raise(service.OnPageClosed, seat.device);
        } else {
            closed.erase(seat.device);
        }
    }

    void ReportFailedWrite(const PlayerStore::Outcome& outcome) {
        Seat* seat = FindSeat([&](const Seat& each) { return each.player.uid == outcome.uid; });
        const std::string sentence = fmt::format("The progress of {} could not be saved: {}.",
                                                 seat ? seat->player.nickname : "a player", outcome.error);
        // A visit of a player whose welcome said that it is not being saved tells the phone nothing new.
        if (seat && (outcome.ofData || !unsaved.contains(outcome.uid))) {
            seat->Send(Packet("notice", {{"text", fmt::format("The game could not save: {}.{}", outcome.error,
                                                              outcome.undone ? " Your last choice is undone." : "")}}));
        }
        if (!outcome.detail.empty()) Log::Error(fmt::format("[PlayerStore] {}", outcome.detail));
        Warn(sentence);
        // A change taken back leaves the row as the player now is; any other waits for the store to write it again.
        if (seat && !outcome.undone) unsaved.try_emplace(outcome.uid, outcome.error);
    }

    /// A player told that it is not being saved is on the disk after all.
    void TellSaved(const std::string& uid) {
        Seat* seat = FindSeat([&](const Seat& each) { return each.player.uid == uid; });
        if (!seat) return;
        seat->Send(Packet("notice", {{"text", "Your progress is saved now."}}));
        const std::string sentence = fmt::format("The progress of {} is saved now.", seat->player.nickname);
        Log::Info(fmt::format("[PhoneService] {}", sentence));
        Raise(service.OnStoreFailed, sentence);
    }

    std::deque<Seat> seats;  // by device id, from 1; each keeps its player in the store for the run
    // Every arrival asks whose socket it is, and a room holds a seat for each player that came this run.
    std::unordered_map<const Connection*, int> deviceOn;
    std::uint64_t seatings = 0;
    // By uid: why a player whose row could not be written is not on the disk, until a write of it goes through.
    std::map<std::string, std::string, std::less<>> unsaved;
    std::set<int> silent;  // the seated devices that the game has been told are silent
    std::set<int> closed;  // and those whose page it has been told has closed
};

PhoneService::PhoneService() : inbox(std::make_unique<Inbox>()) { Open({}); }

PhoneService::~PhoneService() = default;

PhoneService& PhoneService::Get() {
    static PhoneService service;
    return service;
}

void PhoneService::Open(Options options) {
    if (session) session->store.WaitForWrites();  // the new store may read the same file
    session = std::make_unique<Session>(*this, std::move(options));
}

std::string PhoneService::Close() {
    if (session->ready) Raise(OnGameEnd);
    // Only this tells a page that the game has gone, and not its own Wi-Fi.
    for (const ConnectionPtr& connection : session->open) {
        connection->Send(Packet("closed"));
        connection->Close();
    }
    const std::string unsaved = session->store.Finish();
    session->ReportWrites();
    return unsaved;
}

void PhoneService::Step() { session->Step(); }

bool PhoneService::IsReady() const { return session->ready; }

std::int64_t PhoneService::ServerTime() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

const std::vector<int>& PhoneService::ControllerIds() const { return session->connected; }

int PhoneService::MasterId() const { return session->connected.empty() ? 0 : session->connected.front(); }

std::string PhoneService::Uid(int device) const {
    const Seat* seat = session->SeatOf(device);
    return seat ? seat->player.uid : "";
}

std::string PhoneService::Nickname(int device) const {
    const Seat* seat = session->SeatOf(device);
    return seat ? seat->player.nickname : "";
}

bool PhoneService::IsLoggedIn(int device) const { return session->SeatOf(device) != nullptr; }

void PhoneService::SetActivePlayers(int maximum) {
    session->active = session->connected;
    if (maximum >= 0 && maximum < std::ssize(session->active)) session->active.resize(maximum);
    session->TellSeats();
}

const std::vector<int>& PhoneService::ActivePlayerIds() const { return session->active; }

int PhoneService::PlayerNumber(int device) const {
    const auto found = std::ranges::find(session->active, device);
    return found != session->active.end() ? int(found - session->active.begin()) : -1;
}

void PhoneService::Message(int device, const Json& message) {
    if (Seat* seat = session->SeatOf(device)) seat->SendMessage(message);
}

void PhoneService::Notify(int device, std::string_view text) {
    if (Seat* seat = session->SeatOf(device)) seat->Send(Packet("notice", {{"text", text}}));
}

const Json& PhoneService::ScreenState() const { return session->screenState; }

void PhoneService::SetScreenState(Json state) {
    session->screenState = std::move(state);
    session->Broadcast(Packet("state", {{"state", session->screenState}}));
}

void PhoneService::SetScreenProperty(std::string_view key, Json value) {
    session->screenState.Set(key, value);
    session->Broadcast(Packet("set", {{"key", key}, {"value", std::move(value)}}));
}

void PhoneService::SetPageOption(std::string_view key, Json value) { session->pageOptions.Set(key, std::move(value)); }

void PhoneService::RequestPersistentData(std::vector<std::string> uids) {
    session->answers.push_back([this, uids = std::move(uids)] {
        Json answer = Json::Object();
        for (const std::string& uid : uids) {
            const SavedPlayer* player = session->store.Find(uid);
            if (player && !player->data.Members().empty()) answer.Set(uid, player->data);
        }
        Raise(OnPersistentDataLoaded, answer, uids);
    });
}

void PhoneService::StorePersistentData(std::string_view key, Json value, const std::string& uid) {
    session->store.SetData(uid, key, std::move(value));
}

std::string PhoneService::StorePersistentDataNow(std::string_view key, Json value, const std::string& uid) {
    return session->store.SetDataNow(uid, key, std::move(value));
}

void PhoneService::ShowAd() {
    session->answers.push_back([this] {
        Raise(OnAdShow);
        Raise(OnAdComplete, false);
    });
}

const std::string& PhoneService::RoomCode() const { return session->lobby.RoomCode(); }

std::string PhoneService::JoinAddress() const {
    return session->publicAddress.empty() ? "" : session->publicAddress + "/" + RoomCode();
}

const std::string& PhoneService::RoomKey() const { return session->lobby.RoomKey(); }

std::string PhoneService::ScanAddress() const {
    const std::string typed = JoinAddress();
    return typed.empty() ? "" : "http://" + typed + "#" + RoomKey();
}

void PhoneService::SetPublicAddress(std::string hostAndPort) { session->publicAddress = std::move(hostAndPort); }

int PhoneService::ClaimsWaiting() const { return session->lobby.ClaimsWaiting(); }

int PhoneService::PhonesWithoutPlace() const { return session->lobby.PhonesWithoutPlace(); }

std::string PhoneService::ClaimedNickname() const {
    const SavedPlayer* player = session->lobby.ClaimedPlayer();
    return player ? player->nickname : "";
}

void PhoneService::AnswerClaim(bool granted) { session->lobby.AnswerClaim(granted); }

PlayerStore& PhoneService::Store() { return session->store; }

}  // namespace palisk
