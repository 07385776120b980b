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
constexpr double kLongestBar = 30;          // seconds; the wait after a wrong code starts at one and doubles

// The code is four letters of sixteen, 65,536 codes, so a guesser who tries them in turn is wrong 32,768 times on
// average before the right one. To make that take more than a day, the room may check no more than 32,768 / 86,400 =
// 0.38 wrong codes a second. An address's first try is always checked, so that a phone whose owner types the code right
// joins at once whatever a guesser does; an address that has been wrong goes through a budget that all such addresses
// share, and is remembered for an hour. A network's 250 addresses so get 250 first tries an hour (0.07 a second) and
// the budget's one every 5 s (0.2 a second): 0.27 a second, 34 hours on average. A guesser with endless addresses fills
// the memory, beyond which first tries go through the budget too: at most 512 an hour and the budget, 27 hours. The
// reserve lets a party's typos through without a wait, and saves the guesser less than a minute.
//
// Who gets the budget changes none of that, only who waits for it. Of the addresses that asked in the last
// kWaitingMemory, it goes to the one with the fewest wrong codes, and among as many to the one whose first was latest;
// an address that asks while one of those waits is answered `slow` and the check is kept. A phone that mistyped has one
// wrong code, while 250 guessing addresses have one more for each 250 checks of the budget, so from the 21st minute of
// a guess (250 x 5 s) it outranks them all, and before that its later first code puts it ahead of those still at one.
// Its next check so comes within its bar and one interval, 1 + 5 s, as long as it asks again within kWaitingMemory.
// Only an address newer still could go before it, and a network has no more than its 250, which the memory keeps. The
// order saves a guesser nothing: a check kept for an address that went away waits for it kWaitingMemory at most, and
// the budget meanwhile fills up to its reserve, no further.
//
// A phone on a guessing address shares the address's count, and nothing else tells it from the guesser, so it waits
// for the address's turn: with 250 guessing addresses, one check of the budget in 250. To give each of them a check a
// minute the room would check 250 / 60 = 4.2 codes a second and give the code away in 2.2 hours on average; such a
// phone joins by the QR code's key, which no guess holds up.
constexpr double kWrongCodeInterval = 5;           // seconds to earn back one wrong code of the shared budget
constexpr double kSpareWrongCodes = 10;            // wrong codes that the room may check in a row
constexpr std::size_t kRememberedAddresses = 512;  // that have been wrong
constexpr double kWaitingMemory = 15;              // seconds that an address which asked keeps its turn at the budget

// A phone that comes back takes its seat over from its former socket, so a token that calls from many sockets at once
// would take it back and forth without end. A real phone comes back once for each drop of its Wi-Fi or reload.
constexpr double kRejoinInterval = 1;  // seconds to earn back one rejoin of a player
constexpr double kSpareRejoins = 5;    // rejoins of a player in a row

// The host answers claims one at a time; a phone whose claim came to nothing (No, no answer, or taken back once the
// host was asked) waits before it may claim again, 2 s at first and twice as long each time, so that one phone that
// claims again at once shows up for a moment every so often, and claims of others wait their turn in between.
constexpr double kClaimTime = 30;        // seconds the host has to answer
constexpr std::size_t kMostClaims = 8;   // waiting for the host, one from each address
constexpr double kFirstClaimBar = 2;     // seconds
constexpr double kLongestClaimBar = 64;  // seconds
constexpr double kStrikeMemory = 600;    // seconds after a bar until an address's claims are forgiven
constexpr std::size_t kStruckAddresses = 512;

void Refuse(Connection& connection, std::string_view reason) {
    connection.Send(Packet("refused", {{"reason", reason}}));
}

/// With the seconds until the address's next code may be checked, so that its page waits them out instead of being
/// refused unread, and says how long.
void RefuseCode(Connection& connection, std::string_view reason, double wait) {
    constexpr double kTenths = 10;
    connection.Send(
        Packet("refused", {{"reason", reason}, {"wait", std::ceil(std::max(0.0, wait) * kTenths) / kTenths}}));
}

}  // namespace

Lobby::Lobby(Room& behind, PlayerStore& saved)
    : room(behind),
      store(saved),
      roomCode(Secrets::NewRoomCode()),
      roomKey(Secrets::NewRoomKey()),
      wrongCodes(kSpareWrongCodes, 1 / kWrongCodeInterval, Time::PreciseRealNow()) {}

void Lobby::AnswerClaim(bool granted) {
    if (!claims.empty() && claims.front().expires > 0) claims.front().granted = granted;
}

void Lobby::Receive(const ConnectionPtr& connection, const Json& packet) {
    const std::string& type = packet["type"].AsText();
    if (type == "hello") return Hello(connection, packet);
    if (!gaveCode.contains(connection)) return;
    if (type == "register") return Register(connection, packet["nickname"].AsText());
    if (type == "claim") return BeginClaim(connection, packet["player"].AsInt(-1));
    if (type == "withdraw") Withdraw(connection);
}

void Lobby::Forget(const ConnectionPtr& connection) {
    gaveCode.erase(connection);
    withoutPlace.erase(connection);
    std::erase_if(registrations, [&](const auto& registration) { return registration.first == connection; });
    for (Welcome& welcome : welcomes) {
        if (welcome.connection == connection) welcome.connection = nullptr;
    }
    const auto claim = std::ranges::find(claims, connection, &Claim::connection);
    if (claim != claims.end()) EndClaim(claim, claim->expires > 0 ? Ending::CameToNothing : Ending::Left);
}

void Lobby::Step() {
    const double now = Time::PreciseRealNow();
    std::erase_if(guesses, [now](const auto& entry) { return now > entry.second.barredUntil + kGuessMemory; });
    std::erase_if(claimStrikes, [now](const auto& entry) { return now > entry.second.barredUntil + kStrikeMemory; });
    // Full again: the same as none.
    std::erase_if(rejoins, [now](const auto& entry) { return entry.second.IsFull(now); });

    if (claims.empty() || (!claims.front().granted && now < claims.front().expires)) return;
    const Claim ended = claims.front();
    const SavedPlayer* player = store.Find(ended.uid);
    // The player's own phone may have come back while the host was thinking.
    const bool handed = ended.granted.value_or(false) && player && !room.IsSeated(*player);
    const std::string_view why = handed ? WhyNoPlace(ended.connection->address) : "";
    EndClaim(claims.begin(), ended.granted.value_or(false) ? Ending::Handed : Ending::CameToNothing);
    if (handed && why.empty()) {
        std::string token = Secrets::NewToken();
        const std::uint64_t write = store.SetToken(player->uid, token);
        return Await(ended.connection, *player, std::move(token), write, true);
    }
    OfferPlayers(*ended.connection);
    if (!why.empty()) return RefuseForPlace(ended.connection, why);
    Refuse(*ended.connection, "claim");
}

void Lobby::Hello(const ConnectionPtr& connection, const Json& packet) {
    const std::string& token = packet["token"].AsText();
    if (const SavedPlayer* player = store.FindByToken(token)) {
        // One that comes back too often is let go unanswered, and its page calls again a moment later.
        if (!MayRejoin(*player, Time::PreciseRealNow())) return connection->Close();
        if (!HasPlace(connection, player)) return;
        return Admit(connection, *player, {});
    }
    if (const SavedPlayer* player = store.FindUnreadable(token)) {
        if (!HasPlace(connection)) return;
        return StartAfresh(connection, *player);
    }
    const bool scanned = Secrets::Matches(packet["key"].AsText(), roomKey);
    if (!scanned && !CheckCode(*connection, packet["code"].AsText())) return;
    connection->Promote(Connection::Standing::KnowsCode);
    gaveCode.insert(connection);
    OfferPlayers(*connection);
}

bool Lobby::HasPlace(const ConnectionPtr& connection, const SavedPlayer* returning) {
    const std::string_view why = WhyNoPlace(connection->address, returning);
    if (why.empty()) return true;
    // A token once let it in, as the code would, so it waits in the lobby as a newcomer without a place does.
    connection->Promote(Connection::Standing::KnowsCode);
    gaveCode.insert(connection);
    RefuseForPlace(connection, why);
    return false;
}

bool Lobby::MayRejoin(const SavedPlayer& player, double now) {
    return rejoins.try_emplace(player.uid, kSpareRejoins, 1 / kRejoinInterval, now).first->second.Take(now);
}

std::string_view Lobby::WhyNoPlace(const std::string& address, const SavedPlayer* returning) const {
    int promised = 0, promisedThere = 0;
    for (const Welcome& welcome : welcomes) {
        if (!welcome.connection) continue;
        ++promised;
        promisedThere += welcome.connection->address == address;
    }
    return room.WhyNoPlace(address, promised, promisedThere, returning);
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
    Guesses* record = earlier != guesses.end() ? &earlier->second : nullptr;
    if (record && now < record->barredUntil) {
        RefuseCode(connection, "slow", record->barredUntil - now);
        return false;
    }
    const bool firstTry = !record && guesses.size() < kRememberedAddresses;
    if (!firstTry) {
        if (record) record->askedAt = now;
        if (OthersGoFirst(record, now) || wrongCodes.Left(now) < 1) {
            RefuseCode(connection, "slow", std::max(1.0, wrongCodes.SecondsUntil(now, 1)));
            return false;
        }
    }
    if (record) record->askedAt = Guesses::kLongAgo;
    if (EqualsIgnoringCase(code, roomCode)) return true;
    wrongCodes.Spend(now);
    // Only checked codes make a record, and the memory is bounded, so guessers cannot fill it.
    if (record || guesses.size() < kRememberedAddresses) {
        if (!record) record = &guesses.emplace(connection.address, Guesses{.firstWrongAt = now}).first->second;
        record->barredUntil = now + std::min(kLongestBar, std::exp2(record->wrong++));
    }
    RefuseCode(connection, "code", record ? record->barredUntil - now : 0);
    return false;
}

bool Lobby::OthersGoFirst(const Guesses* record, double now) const {
    const auto ahead = [&](const auto& entry) {
        const Guesses& other = entry.second;
        if (&other == record || now - other.askedAt > kWaitingMemory) return false;
        if (!record) return true;
        return other.wrong < record->wrong ||
               (other.wrong == record->wrong && other.firstWrongAt > record->firstWrongAt);
    };
    return std::ranges::any_of(guesses, ahead);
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
    // Until its turn is over it asks for nothing more.
    gaveCode.erase(connection);
    registrations.emplace_back(connection, wanted);
    RegisterNext();
}

void Lobby::RegisterNext() {
    const auto registering = [](const Welcome& welcome) { return !welcome.claimed; };
    while (!registrations.empty() && std::ranges::none_of(welcomes, registering)) {
        const auto [connection, wanted] = std::move(registrations.front());
        registrations.pop_front();
        gaveCode.insert(connection);
        const std::string nickname = Nickname::Clean(wanted);
        if (nickname.empty()) {
            Refuse(*connection, "nickname");
        } else if (!Drawable(nickname)) {
            Refuse(*connection, "characters");
        } else if (store.FindByName(nickname)) {
            Refuse(*connection, "taken");
        } else if (const std::string_view why = WhyNoPlace(connection->address); !why.empty()) {
            RefuseForPlace(connection, why);
        } else {
            std::string token = Secrets::NewToken();
            const auto [player, write] = store.Add(nickname, token);
            Await(connection, player, std::move(token), write, false);
        }
    }
}

void Lobby::Await(const ConnectionPtr& connection, const SavedPlayer& player, std::string token, std::uint64_t write,
                  bool claimed) {
    gaveCode.erase(connection);
    welcomes.push_back({connection, player.uid, std::move(token), write, claimed});
}

bool Lobby::Answer(const PlayerStore::Outcome& outcome) {
    const auto found = std::ranges::find(welcomes, outcome.ticket, &Welcome::write);
    if (found == welcomes.end()) return false;
    const Welcome welcome = std::move(*found);
    welcomes.erase(found);
    const SavedPlayer* player = store.Find(welcome.uid);
    if (welcome.connection && player) {
        if (!welcome.claimed || outcome.error.empty()) {
            // A new player that could not be written plays all the same, as the store writes it once it can, and its
            // welcome says so. Its visit is written next, whole, and the outcome of that tells the host.
            Admit(welcome.connection, *player, welcome.token, outcome.error);
        } else {
            // The store has given the former token back.
            const std::string why = fmt::format("The game could not save: {}.", outcome.error);
            welcome.connection->Send(Packet("notice", {{"text", why}}));
            room.Warn(fmt::format("{} was not handed over, as the game could not save: {}.", player->nickname,
                                  outcome.error));
            gaveCode.insert(welcome.connection);
            OfferPlayers(*welcome.connection);
            Refuse(*welcome.connection, "claim");
        }
    } else if (welcome.connection && welcome.claimed) {
        // Dropped for room meanwhile, as nobody held it: there is nobody left to hand over.
        gaveCode.insert(welcome.connection);
        OfferPlayers(*welcome.connection);
        Refuse(*welcome.connection, "claim");
    }
    RegisterNext();
    return true;
}

void Lobby::RefuseForPlace(const ConnectionPtr& connection, std::string_view why) {
    withoutPlace.insert(connection);
    Refuse(*connection, why);
}

void Lobby::BeginClaim(const ConnectionPtr& connection, std::int64_t id) {
    const double now = Time::PreciseRealNow();
    const auto strikes = claimStrikes.find(connection->address);
    if (strikes != claimStrikes.end() && now < strikes->second.barredUntil) return Refuse(*connection, "wait");
    const auto fromThere = [&](const Claim& claim) { return claim.connection->address == connection->address; };
    if (std::ranges::any_of(claims, fromThere) || claims.size() >= kMostClaims) return Refuse(*connection, "busy");
    const SavedPlayer* player = store.FindById(id);
    if (!player || room.IsSeated(*player)) return Refuse(*connection, "claim");
    if (const std::string_view why = WhyNoPlace(connection->address); !why.empty()) {
        return RefuseForPlace(connection, why);
    }
    claims.push_back({connection, player->uid, claims.empty() ? now + kClaimTime : 0, std::nullopt});
    connection->Send(Packet("confirming", {{"ahead", int(claims.size()) - 1}}));
}

void Lobby::Withdraw(const ConnectionPtr& connection) {
    const auto claim = std::ranges::find(claims, connection, &Claim::connection);
    if (claim == claims.end()) return;
    EndClaim(claim, claim->expires > 0 ? Ending::CameToNothing : Ending::Left);
    OfferPlayers(*connection);
}

void Lobby::EndClaim(std::deque<Claim>::iterator claim, Ending ending) {
    const double now = Time::PreciseRealNow();
    const std::string& address = claim->connection->address;
    if (ending == Ending::Handed) {
        claimStrikes.erase(address);
    } else if (ending == Ending::CameToNothing &&
               (claimStrikes.contains(address) || claimStrikes.size() < kStruckAddresses)) {
        Strikes& strikes = claimStrikes[address];
        strikes.barredUntil = now + std::min(kLongestClaimBar, kFirstClaimBar * std::exp2(strikes.count++));
    }
    // Those behind it move up a place, and their phones say so.
    for (auto behind = claims.erase(claim); behind != claims.end(); ++behind) {
        behind->connection->Send(Packet("confirming", {{"ahead", int(behind - claims.begin())}}));
    }
    if (!claims.empty() && claims.front().expires == 0) claims.front().expires = now + kClaimTime;
}

void Lobby::Admit(const ConnectionPtr& connection, const SavedPlayer& player, const std::string& newToken,
                  std::string_view unsaved) {
    Forget(connection);
    room.Admit(connection, player, newToken, unsaved);
}

}  // namespace palisk
