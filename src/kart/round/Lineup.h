// Who drives, in which colour and from where: what the garage, the round and their panels agree on.
#pragma once

#include "controller/players/zAirConsoleUser.h"
#include "framework/utils/ObjectSpawnData.h"

namespace palisk::Lineup {

inline constexpr int kGridSlots = 8;

/// One to four players: the playing phones by number, then as many placeholders as the start-up switches ask for.
/// Without the service and without that override, the master record alone.
std::vector<UserPtr> Players();
/// Without the service and without that override the master record drives, under its device id -1.
bool SeatsTheMaster();
/// That of the player's phone.
Color ColorOf(const zAirConsoleUser& player);
/// From 1.
ObjectSpawnData GridSlot(int slot);

}  // namespace palisk::Lineup
