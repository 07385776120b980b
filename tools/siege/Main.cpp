// Starts the real game, seats a steady phone, and runs every attack of the siege against it in turn. Everything goes
// over loopback; the game, every thread and the whole run end by themselves within a bound.
#include <fmt/core.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <csignal>
#include <thread>

#include "siege/GameProcess.h"
#include "siege/SiegeRun.h"

namespace palisk {
namespace {

constexpr double kShortSeconds = 2;
constexpr int kShortJunkPlayers = 40;
constexpr auto kRowAllowance = std::chrono::seconds(60);   // beyond the spell: probes, late pongs, settling
constexpr auto kPageAllowance = std::chrono::seconds(15);  // for each browser's load beyond the first join's
constexpr auto kPrepareAllowance = std::chrono::seconds(600);
constexpr int kOverTime = 3;  // the exit code when the bound ran out

std::atomic<pid_t> gameId = -1;

struct SiegeOptions {
    GameProcess::Options game;
    SiegeRun::Options run;
};

std::optional<SiegeOptions> Parse(int argc, char** argv) {
    SiegeOptions options;
    options.game.executable = std::filesystem::path(argv[0]).parent_path() / "palisk";
    options.run.pageScript = std::filesystem::path(argv[0]).parent_path() / "siege-page-load.mjs";
    bool untimed = false;
    std::optional<double> seconds;
    std::optional<int> junkPlayers;
    CLI::App command(
        "Starts the game headless on loopback and runs every attack of the siege against it, printing a row "
        "for each. The exit code is 0 when every row passed, 1 when one failed.",
        "siege");
    command.add_option("--game", options.game.executable, "The game's executable (palisk beside this one)");
    command.add_option("--title", options.game.title, "kart or sniper (kart)")
        ->check(CLI::IsMember({"kart", "sniper"}));
    command.add_option("--port", options.game.port, "The game's port (any free one, which the game takes and says)")
        ->check(CLI::Range(1, 65535));
    command.add_option("--page-script", options.run.pageScript,
                       "The script that loads the join page in a browser (siege-page-load.mjs beside this one)");
    command.add_option("--seconds", seconds, "How long each attack lasts (10)")->check(CLI::Range(1.0, 120.0));
    command.add_option("--junk-players", junkPlayers, "Registrations before the hello flood (1000)")
        ->check(CLI::Range(1, 5000));
    command.add_option(
        "--only", options.run.only,
        "Run only the attacks of these names, also those that the full run or the short form leaves out");
    command.add_flag(
        "--untimed", untimed,
        "The short form: attacks of two seconds and 40 junk players, passing when the steady phone kept its "
        "seat and every join and rejoin came, however slowly; the attacks for the full run alone are left out "
        "unless named");
    try {
        command.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        command.exit(error);
        return std::nullopt;
    }
    options.run.sizes.untimed = untimed;
    options.run.sizes.seconds = seconds.value_or(untimed ? kShortSeconds : options.run.sizes.seconds);
    options.run.sizes.junkPlayers = junkPlayers.value_or(untimed ? kShortJunkPlayers : options.run.sizes.junkPlayers);
    return options;
}

/// The longest that the siege's rows may take, with room to spare.
std::chrono::seconds Bound(const SiegeRun::Options& run) {
    std::chrono::seconds bound = kPrepareAllowance;
    for (const auto& attack : Attack::All(run.sizes)) {
        if (!SiegeRun::Takes(*attack, run)) continue;
        bound += std::chrono::seconds(int(attack->SpellSeconds(run.sizes.seconds))) + kRowAllowance;
        // the page seated before the spell, its reloads, and the joins after the first
        const int loads = (attack->Reloads() > 0 ? 1 + attack->Reloads() : 0) + std::max(0, attack->BrowserJoins() - 1);
        bound += kPageAllowance * loads;
    }
    return bound;
}

}  // namespace
}  // namespace palisk

int main(int argc, char** argv) {
    using namespace palisk;
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    const auto options = Parse(argc, argv);
    if (!options) return 2;

    // A killed siege takes the game with it (the game dies with its parent); a stuck one ends itself.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(signal, [](int) {
            if (gameId > 0) kill(gameId, SIGTERM);
            _exit(130);
        });
    }
    const auto bound = Bound(options->run);
    std::jthread watchdog([bound](std::stop_token stop) {
        const auto giveUp = std::chrono::steady_clock::now() + bound;
        while (!stop.stop_requested() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (stop.stop_requested()) return;
        fmt::print(stderr, "The siege took longer than {} s and stops.\n", bound.count());
        if (gameId > 0) kill(gameId, SIGKILL);
        _exit(kOverTime);
    });

    try {
        GameProcess::Options gameOptions = options->game;
        gameOptions.lifetime = bound;
        GameProcess game(gameOptions);
        gameId = game.Id();
        const bool passed = SiegeRun(game, options->run).Run();
        return passed ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "siege: {}\n", error.what());
        return 2;
    }
}
