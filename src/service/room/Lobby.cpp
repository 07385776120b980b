#include "service/room/Lobby.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <ranges>
#include <utility>

#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLayout.h"
#include "service/players/Nickname.h"
#include "service/players/Secrets.h"

namespace palisk {
namespace {

constexpr std::size_t kOfferedPlayers = 8;  // the players who took a seat last, to choose from on a new phone
constexpr double kClaimTime = 30;           // seconds the host has to answer
constexpr double kLongestBar = 30;          // seconds; the wait after a wrong code starts at one and doubles

// The code is four letters of sixteen, 65,536 codes, so a guesser who tries them in turn is wrong 32,768 times on
// average before the right one. To make that take more than a day, the room may check no more than 32,768 / 86,400 =
// 0.38 wrong codes a second. An address's first try is always checked, so that a phone whose owner types the code right
// joins at once whatever a guesser does; an address that has been wrong goes through a budget that all such addresses
// share, and is remembered for an hour. A network's 250 addresses so get 250 first tries an hour (0.07 a second) and
// the budget's one every 5 s (0.2 a second): 0.27 a second, 34 hours on average. A guesser with endless addresses fills
// the memory, beyond which first tries go through the budget too: at most 512 an hour and the budget, 27 hours. The
// reserve lets a party's typos through without a wait, and saves the guesser less than a minute.
constexpr double kWrongCodeInterval = 5;           // seconds to earn back one wrong code of the shared budget
constexpr double kSpareWrongCodes = 10;            // wrong codes that the room may check in a row
constexpr std::size_t kRememberedAddresses = 512;  // that have been wrong

void Refuse(Connection& connection, std::string_view reason) {
    connection.Send(Packet("refused", {{"reason", reason}}));
}

}  // namespace

Lobby::Lobby(Room& behind, PlayerStore& saved)
    : room(behind),
      store(saved),
      roomCode(Secrets::NewRoomCode()),
      roomKey(Secrets::NewRoomKey()),
      spareWrongCodes(kSpareWrongCodes),
      budgetCountedAt(Time::PreciseRealNow()) {}

void Lobby::AnswerClaim(bool granted) {
    if (claim) claim->granted = granted;
}

void Lobby::Receive(const ConnectionPtr& connection, const Json& packet) {
    const std::string& type = packet["type"].AsText();
    if (type == "hello") return Hello(connection, packet);
    if (!gaveCode.contains(connection)) return;
    if (type == "register") return Register(connection, packet["nickname"].AsText());
    if (type == "claim") return BeginClaim(connection, packet["player"].AsInt(-1));
    if (type == "withdraw" && claim && claim->connection == connection) {
        claim.reset();
        OfferPlayers(*connection);
    }
}

void Lobby::Forget(const ConnectionPtr& connection) {
    gaveCode.erase(connection);
    if (claim && claim->connection == connection) claim.reset();
}

void Lobby::Step() {
    const double now = Time::PreciseRealNow();
    std::erase_if(guesses, [now](const auto& entry) { return now > entry.second.barredUntil + Lobby::kGuessMemory; });

    if (!claim || (!claim->granted && now < claim->expires)) return;
    const Claim ended = *std::exchange(claim, std::nullopt);
    const SavedPlayer* player = store.Find(ended.uid);
    // The player's own phone may have come back while the host was thinking.
    if (ended.granted.value_or(false) && player && !room.IsSeated(*player)) {
        const std::string token = Secrets::NewToken();
        store.SetToken(player->uid, token);
        return Admit(ended.connection, *player, token);
    }
    OfferPlayers(*ended.connection);
    Refuse(*ended.connection, "claim");
}

void Lobby::Hello(const ConnectionPtr& connection, const Json& packet) {
    const std::string& token = packet["token"].AsText();
    if (const SavedPlayer* player = store.FindByToken(token)) return Admit(connection, *player, {});
    if (const SavedPlayer* player = store.FindUnreadable(token)) return StartAfresh(connection, *player);
    const bool scanned = Secrets::Matches(packet["key"].AsText(), roomKey);
    if (!scanned && !CheckCode(*connection, packet["code"].AsText())) return;
    connection->Promote(Connection::Standing::KnowsCode);
    gaveCode.insert(connection);
    OfferPlayers(*connection);
}

void Lobby::StartAfresh(const ConnectionPtr& connection, const SavedPlayer& unreadable) {
    const SavedPlayer& player = store.StartAfresh(unreadable);
    Admit(connection, player, {});
    connection->Send(Packet("notice", {{"text", "Your saved progress could not be read, so you start afresh."}}));
    room.Warn(
        fmt::format("The progress of {} could not be read; it is kept aside in the players' file.", player.nickname));
}

bool Lobby::CheckCode(Connection& connection, std::string_view code) {
    if (code.empty()) {
        Refuse(connection, "code");
        return false;
    }
    const double now = Time::PreciseRealNow();
    const auto earlier = guesses.find(connection.address);
    const bool firstTry = earlier == guesses.end() && guesses.size() < kRememberedAddresses;
    const bool spare = SpareAWrongCode(now);
    if ((earlier != guesses.end() && now < earlier->second.barredUntil) || (!spare && !firstTry)) {
        Refuse(connection, "slow");
        return false;
    }
    if (EqualsIgnoringCase(code, roomCode)) return true;
    spareWrongCodes = std::max(0.0, spareWrongCodes - 1);
    // Only checked codes make a record, and the memory is bounded, so guessers cannot fill it.
    if (earlier != guesses.end() || guesses.size() < kRememberedAddresses) {
        Guesses& record = guesses[connection.address];
        record.barredUntil = now + std::min(kLongestBar, std::exp2(record.wrong++));
    }
    Refuse(connection, "code");
    return false;
}

bool Lobby::SpareAWrongCode(double now) {
    spareWrongCodes = std::min(kSpareWrongCodes, spareWrongCodes + (now - budgetCountedAt) / kWrongCodeInterval);
    budgetCountedAt = now;
    return spareWrongCodes >= 1;
}

void Lobby::OfferPlayers(Connection& connection) {
    const std::pair now{store.Changes(), room.Seatings()};
    if (offerFor != now) {
        offerFor = now;
        std::vector<const SavedPlayer*> absent;
        for (const SavedPlayer& player : store.Players() | std::views::reverse) {
            if (!room.IsSeated(player)) absent.push_back(&player);
        }
        // Among equal visits, which only players from older files have, the later comer first.
        std::ranges::stable_sort(absent, std::ranges::greater{}, &SavedPlayer::visit);
        if (absent.size() > kOfferedPlayers) absent.resize(kOfferedPlayers);
        Json players = Json::Array();
        for (const SavedPlayer* player : absent) {
            players.Push(Json::Object({{"id", player->id}, {"nickname", player->nickname}}));
        }
        offer = Packet("choose", {{"players", std::move(players)}});
    }
    connection.Send(offer);
}

void Lobby::Register(const ConnectionPtr& connection, std::string_view wanted) {
    const std::string nickname = Nickname::Clean(wanted);
    if (nickname.empty()) return Refuse(*connection, "nickname");
    if (!Drawable(nickname)) return Refuse(*connection, "characters");
    if (store.FindByName(nickname)) return Refuse(*connection, "taken");
    if (room.IsFull()) return Refuse(*connection, "full");
    const std::string token = Secrets::NewToken();
    Admit(connection, store.Add(nickname, token), token);
}

void Lobby::BeginClaim(const ConnectionPtr& connection, std::int64_t id) {
    if (claim) return Refuse(*connection, "busy");
    const SavedPlayer* player = store.FindById(id);
    if (!player || room.IsSeated(*player)) return Refuse(*connection, "claim");
    claim = Claim{connection, player->uid, Time::PreciseRealNow() + kClaimTime, std::nullopt};
    connection->Send(Packet("confirming"));
}

void Lobby::Admit(const ConnectionPtr& connection, const SavedPlayer& player, const std::string& newToken) {
    Forget(connection);
    room.Admit(connection, player, newToken);
}

}  // namespace palisk
