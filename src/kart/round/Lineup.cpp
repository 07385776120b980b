/*
 * Settles who takes part in a round and gives them their colours and grid places. Seats are filled
 * from the active phones first, and a seat without a user gets a placeholder.
 */
#include "kart/round/Lineup.h"

#include "controller/players/zAirConsole.h"
#include "framework/game/Game.h"

namespace palisk {
namespace {
constexpr int kFirstPlaceholderID = -100;
}

std::vector<UserPtr> Lineup::Players() {
    const GameHelpersData& helpers = Game::helpers;
    zAirConsole& phones = *zAirConsole::instance;
    const bool masterAlone = SeatsTheMaster();
    const std::vector<int> devices = phones.ActiveDeviceIDs();
    const int wanted = helpers.overrideAmountOfUsers ? helpers.amountOfOverridenUsers : 1;
    // Phones and placeholders share the seats: with two phones and three players asked for, the
    // count is 3 and only the third is a placeholder.
    const int count = std::clamp(std::max(wanted, int(devices.size())), 1, zAirConsoleUser::kPlayerLimit);

    std::vector<UserPtr> players;
    for (int i = 0; i < count; ++i) {
        UserPtr player = masterAlone               ? phones.masterController
                         : i < std::ssize(devices) ? phones.GetUser(devices[i])
                                                   : nullptr;
        // Ids count down from -100, so the third seat's placeholder is -102. A new one is made at
        // each call, so compare placeholders by id, not by pointer.
        if (!player) player = std::make_shared<zAirConsoleUser>(kFirstPlaceholderID - i);
        // A real user keeps its own number and nickname.
        if (!player->isRealUser) {
            player->playerID = i;
            player->nickName = fmt::format("Player {}", i + 1);
        }
        players.push_back(std::move(player));
    }
    return players;
}

bool Lineup::SeatsTheMaster() { return !Game::helpers.airConsoleEnabled && !Game::helpers.overrideAmountOfUsers; }

Color Lineup::ColorOf(const zAirConsoleUser& player) {
    const GamePaletteData& palette = Game::palette;
    const Color seats[] = {palette.blue, palette.yellow, palette.green, palette.red};
    // The number is an index into four colours, so it must stay below 4 for a playing user. A
    // negative number, or a user who isn't playing, gives grey.
    return player.playerID >= 0 && player.IsPlaying() ? seats[player.playerID] : palette.grey;
}

// The name has room for one digit: slot 8 gives StartPosRace008.
ObjectSpawnData Lineup::GridSlot(int slot) { return ObjectSpawnData(fmt::format("StartPosRace00{}", slot)); }

}  // namespace palisk
