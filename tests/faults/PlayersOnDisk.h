// The sniper title's players' file in a data folder of the case's, as the real game finds it, and what an independent
// reader finds in it: for the cases that break it, or change it under the running game (faults/RealGame.h).
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace palisk::test {

/// ScratchFolder()/data, which the game is started on; the title's own folder, and its players' file.
std::filesystem::path DataFolder();
std::filesystem::path TitleFolder();
std::filesystem::path PlayersFile();

/// Players P0, P1 and on in a fresh players' file, each with more stored than the one before, as players who have
/// played more: 1,000 bytes for the first and 500 more for each after it. Ten fill fourteen pages of 4,096 bytes.
void MakePlayers(int count, const std::filesystem::path& file = PlayersFile());

/// The nicknames of the players that can still be read from a damaged file, with what is stored for them: each row
/// asked for by itself, from a copy.
std::set<std::string> ReadableOneByOne(const std::filesystem::path& file, int rows);

/// What the file holds once the game has gone: the nicknames in it, or "unsound: " and what the file's check says.
std::set<std::string> Stored(const std::filesystem::path& file = PlayersFile());

/// The files and other things in the title's folder, or another, whose names start so.
std::vector<std::filesystem::path> NamesStarting(std::string_view start,
                                                 const std::filesystem::path& folder = TitleFolder());

/// "1 player", "2 players".
std::string Players(std::size_t count);

}  // namespace palisk::test
