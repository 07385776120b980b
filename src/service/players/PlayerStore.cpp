/*
 * Answers look-ups from memory and passes changes to a writer, which brings them to the disk. The
 * records live in lists, whose elements stay put, so that the token and name indexes and the set
 * of seated players can point at them; whatever alters a token or takes a player off the list has
 * to go through Unindex first. A change of token can still fail after SetToken returns, and is
 * taken back only as TakeOutcomes hands over the failed write.
 */
#include "service/players/PlayerStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "service/players/Nickname.h"
#include "service/players/Secrets.h"

namespace palisk {
namespace {

// Walks the container from its start and gives the first match, or null; the pointer is const when
// the container is.
template <class Field>
auto* FindBy(auto& players, Field SavedPlayer::*field, const auto& value) {
    const auto found = std::ranges::find(players, value, field);
    return found != players.end() ? &*found : nullptr;
}

}  // namespace

// Ids are given anew at each start, from 1 in the order of reading, while visits go on from the
// highest one read: after rows with visits 4, 9 and 2 the next id is 4 and the next visit 10.
PlayerStore::PlayerStore(const std::filesystem::path& file) : writer(file) {
    store::PlayersTable::Read read = writer.Start();
    for (SavedPlayer& player : read.players) {
        player.id = ++lastId;
        lastVisit = std::max(lastVisit, player.visit);
        players.push_back(std::move(player));
        Index(players.back());
    }
    unreadable = std::move(read.unreadable);
    for (const SavedPlayer& each : unreadable) {
        Log::Warning(fmt::format(
            "[PlayerStore] The data of {} could not be read; its row is kept in unreadable_players", each.nickname));
    }
}

PlayerStore::~PlayerStore() {
    // Stopped first, so that notices from the last writes are there to be taken.
    writer.Stop();
    for (const std::string& sentence : TakeNotices()) Log::Error(fmt::format("[PlayerStore] {}", sentence));
    if (const std::string unsaved = writer.Unsaved(); !unsaved.empty()) Log::Error("[PlayerStore] " + unsaved);
}

std::vector<std::string> PlayerStore::TakeNotices() {
    std::vector<std::string> sentences;
    for (auto& [sentence, detail] : writer.TakeNotices()) {
        Log::Error(fmt::format("[PlayerStore] {}", detail));
        if (!sentence.empty()) sentences.push_back(std::move(sentence));
    }
    return sentences;
}

const SavedPlayer* PlayerStore::Find(std::string_view uid) const { return FindBy(players, &SavedPlayer::uid, uid); }

const SavedPlayer* PlayerStore::FindByToken(std::string_view token) const {
    // Every newcomer's hello carries none; a row that another program wrote may hold the hash of none all the same.
    if (token.empty()) return nullptr;
    const auto found = byToken.find(Secrets::Hash(token));
    return found != byToken.end() ? found->second : nullptr;
}

const SavedPlayer* PlayerStore::FindById(std::int64_t id) const { return FindBy(players, &SavedPlayer::id, id); }

const SavedPlayer* PlayerStore::FindByName(std::string_view nickname) const {
    const auto found = byName.find(Nickname::Key(nickname));
    return found != byName.end() ? found->second : nullptr;
}

const SavedPlayer* PlayerStore::FindUnreadable(std::string_view token) const {
    if (token.empty()) return nullptr;
    return FindBy(unreadable, &SavedPlayer::tokenHash, Secrets::Hash(token));
}

const SavedPlayer& PlayerStore::StartAfresh(const SavedPlayer& lost) {
    players.push_back({lost.uid, lost.nickname, lost.tokenHash, Json::Object(), 0, ++lastId});
    Index(players.back());
    // A copy, because `lost` may be one of the very elements that are erased next.
    const std::string uid = lost.uid;
    std::erase_if(unreadable, [&](const SavedPlayer& each) { return each.uid == uid; });
    ++changes;
    writer.Enqueue({players.back(), false});
    return players.back();
}

PlayerStore::Added PlayerStore::Add(std::string nickname, std::string_view token) {
    // With 1000 players at a capacity of 1000 one is dropped, and the new one makes 1000 again;
    // when nobody can go, the first refusal ends the loop and the list grows to 1001.
    for (bool dropped = true; dropped && players.size() >= capacity;) dropped = DropOneNobodyMisses();
    players.push_back({Secrets::NewToken(), std::move(nickname), Secrets::Hash(token), Json::Object(), 0, ++lastId});
    Index(players.back());
    ++changes;
    return {players.back(), writer.Enqueue({players.back(), false})};
}

// For a player that is no longer on the list nothing changes. The highest number marks the latest
// visit, which puts the player last in line for dropping.
void PlayerStore::Visit(const SavedPlayer& player) {
    SavedPlayer* visitor = FindBy(players, &SavedPlayer::uid, player.uid);
    if (!visitor) return;
    seated.insert(visitor);
    visitor->visit = ++lastVisit;
    ++changes;
    writer.Enqueue({*visitor, false});
}

// Stored data protects a player by itself, a seat only while `held` says so. Of visits 3, 0 and 5
// with nobody missed, the 0 goes; among equals the first on the list does.
bool PlayerStore::DropOneNobodyMisses() {
    const auto missed = [this](const SavedPlayer& player) {
        return !player.data.Members().empty() || (seated.contains(&player) && held(player));
    };
    // The oldest is the one whose latest visit lies furthest back; players that never came, first of all.
    auto oldest = players.end();
    for (auto each = players.begin(); each != players.end(); ++each) {
        if (!missed(*each) && (oldest == players.end() || each->visit < oldest->visit)) oldest = each;
    }
    if (oldest == players.end()) return false;
    writer.Enqueue({*oldest, false, true});
    Unindex(*oldest);
    // A seat of this run may still refer to it; it costs a record, and no longer a row or a look-up.
    if (seated.contains(&*oldest)) {
        // Splicing moves the record without changing its address, so the pointers to it stay good.
        dropped.splice(dropped.end(), players, oldest);
    } else {
        players.erase(oldest);
    }
    ++changes;
    return true;
}

void PlayerStore::Index(SavedPlayer& player) {
    byToken.emplace(player.tokenHash, &player);
    byName.emplace(Nickname::Key(player.nickname), &player);
}

void PlayerStore::Unindex(const SavedPlayer& player) {
    // The index holds one player for a hash; an entry that belongs to another player stays.
    const auto found = byToken.find(player.tokenHash);
    if (found != byToken.end() && found->second == &player) byToken.erase(found);
    const auto [first, last] = byName.equal_range(Nickname::Key(player.nickname));
    for (auto each = first; each != last; ++each) {
        if (each->second == &player) {
            byName.erase(each);
            break;
        }
    }
}

std::uint64_t PlayerStore::SetToken(std::string_view uid, std::string_view token) {
    SavedPlayer* player = FindBy(players, &SavedPlayer::uid, uid);
    if (!player) return 0;
    const auto swap = [this](SavedPlayer& each, std::string hash) {
        Unindex(each);
        each.tokenHash = std::move(hash);
        Index(each);
    };
    // Copied, not cleared: Unindex finds the entry of the former token by the hash that the player still has.
    std::string former = player->tokenHash;
    swap(*player, Secrets::Hash(token));
    const std::uint64_t ticket = writer.Enqueue({.player = *player, .ofData = false, .undoable = true});
    // Looked up again by uid, because the player may have been dropped by the time the outcome
    // comes. The former hash returns only if the one set here is still in place, so that a later
    // token is not overwritten.
    undos[ticket] = [this, swap, uid = player->uid, former = std::move(former), renewed = player->tokenHash] {
        SavedPlayer* again = FindBy(players, &SavedPlayer::uid, uid);
        if (again && again->tokenHash == renewed) swap(*again, former);
    };
    return ticket;
}

SavedPlayer* PlayerStore::Storing(std::string_view uid) {
    if (SavedPlayer* player = FindBy(players, &SavedPlayer::uid, uid)) return player;
    // Dropped while nobody held it, and a seat's game stores something for it after all: back it comes.
    const auto found = std::ranges::find(dropped, uid, &SavedPlayer::uid);
    if (found == dropped.end()) return nullptr;
    players.splice(players.end(), dropped, found);
    Index(players.back());
    ++changes;
    return &players.back();
}

void PlayerStore::SetData(std::string_view uid, std::string_view key, Json value) {
    if (SavedPlayer* player = Storing(uid)) {
        player->data.Set(key, std::move(value));
        writer.Enqueue({*player, true});
        return;
    }
    writer.Report({std::string(uid), true, "there is no such player"});
}

std::string PlayerStore::SetDataNow(std::string_view uid, std::string_view key, Json value) {
    SavedPlayer* player = Storing(uid);
    if (!player) {
        // Finds no player either, and so reports the failure to the writer.
        SetData(uid, key, std::move(value));
        return "there is no such player";
    }
    const std::optional<Json> before = player->data.Has(key) ? std::optional(player->data[key]) : std::nullopt;
    player->data.Set(key, std::move(value));
    const std::string error = writer.WriteWhileTheFrameWaits({.player = *player, .ofData = true, .undoable = true});
    if (error.empty()) return {};
    // A key that was absent is erased, not set to null: a member left in the data would keep the
    // player from being dropped.
    if (before) {
        player->data.Set(key, *before);
    } else {
        player->data.Erase(key);
    }
    return error;
}

// Outcomes without an undo pass through as they are. An undo runs once at most, as it is discarded
// whether the write held or failed.
std::vector<PlayerStore::Outcome> PlayerStore::TakeOutcomes() {
    std::vector<Outcome> taken = writer.TakeOutcomes();
    for (const Outcome& outcome : taken) {
        const auto undo = undos.find(outcome.ticket);
        if (undo == undos.end()) continue;
        if (outcome.undone) undo->second();
        undos.erase(undo);
    }
    return taken;
}

void PlayerStore::WaitForWrites() { writer.WaitForWrites(); }

std::string PlayerStore::Finish() { return writer.Finish(); }

}  // namespace palisk
