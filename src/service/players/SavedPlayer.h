#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Json.h"

namespace palisk {

/// A player as the store keeps it, in memory and in a row of the players' file.
struct SavedPlayer {
    std::string uid;
    std::string nickname;
    std::string tokenHash;
    Json data = Json::Object();  // what the game stored, by key
    std::int64_t visit = 0;      // when the player last took a seat, on the store's own count; 0 for never
    std::int64_t id = 0;         // names the player to phones, in this run only
    std::int64_t row = 0;        // its rowid in the file, where it was read from one; 0 for not known
};

}  // namespace palisk
