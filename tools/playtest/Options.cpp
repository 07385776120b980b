/*
 * Turns the command line into PlaytestOptions by binding options to its fields, so that a field
 * keeps its default when its option is absent. CLI11 checks single values while it parses; the
 * number of names against the phones and the form of the picture size are checked afterwards. Bad
 * input leaves as an exception, and a call for help gives an empty result.
 */
#include "playtest/Options.h"

#include <CLI/CLI.hpp>

#include "playtest/Scenario.h"

namespace palisk {

std::optional<PlaytestOptions> ParsePlaytestOptions(int argc, char** argv) {
    PlaytestOptions options;
    CLI::App command("Scripted phones play the real game. The last line printed is the result as JSON.", "playtest");
    std::string list = "Scenarios:";
    for (const auto& [name, scenario] : Scenario::All()) list += "\n  " + name + " " + scenario.usage;
    command.footer(list);

    // Read as text first, because this one option decides three fields: draw, width and height.
    std::string size;
    command.add_option("scenario", options.scenario, "What to play")->required()->check(CLI::IsMember(Scenario::All()));
    command.add_option("subject", options.subject, "Its mission, race, cup or title");
    // The defaults in parentheses are plain text, so a changed default in PlaytestOptions has to
    // be changed here too.
    command.add_option("--phones", options.phones, "How many play (1)")->check(CLI::Range(1, 4));
    command.add_option("--names", options.names, "The phones' names, in seat order (Ann Bo Cleo Dev)")
        ->delimiter(',')
        ->expected(1, 4);
    command.add_option("--seed", options.seed, "The same seed plays the same game (1)");
    command.add_flag("--idle", options.idle, "Do nothing once in play");
    command.add_flag("--starting-gear", options.startingGear, "Play with what a new player has");
    command.add_flag("--clumsy", options.clumsy, "Snipe as slowly and as badly as a first-timer");
    command
        .add_option("--unseen", options.unseen,
                    "SECONDS: time how long each enemy stays out of every post's sight, and fail past that")
        ->check(CLI::NonNegativeNumber);
    command.add_option("--minutes", options.minutes, "The game time allowed")->check(CLI::PositiveNumber);
    command.add_option("--draw", size, "Draw every frame at WxH");
    // Takes two values: 10 30 measures from second 10 to second 40 of play.
    command.add_option("--stretch", options.stretch, "FROM SECONDS: measure only that part of play, then stop");
    command.add_flag("--cpu-time", options.processorTime, "Measure in processor time, on a busy machine");
    command.add_option("--quality", options.quality, "Of the picture")->check(CLI::IsMember({"Low", "Medium", "High"}));
    command.add_option("--shots", options.shots, "A folder for pictures of every panel, and of play every few seconds");
    command.add_option("--wav", options.wav, "Record the sound");
    command.add_option("--ride", options.ride, "Write the first car's ride height and speed in every frame of a race");
    command.add_option("--expect", options.expect, "Fail on any other outcome");
    command.add_flag("--verbose", options.verbose, "Show the game's log");
    try {
        command.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // This prints the help. Other parse errors are not caught here and reach the caller.
        command.exit(help);
        return std::nullopt;
    }

    // Given names replace all four defaults, so --phones 3 with --names Ann,Bo ends here.
    // SeatPhones relies on this when it indexes the names by seat.
    if (int(options.names.size()) < options.phones) throw std::runtime_error("--names names fewer than --phones");
    options.draw = !size.empty();
    // A lone 1280 fills one field and is refused, as is 0x720 for its width. Without --draw the
    // default size stays, and Boot still sets it.
    if (options.draw && (std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height) != 2 ||
                         options.width < 1 || options.height < 1)) {
        throw std::runtime_error("--draw takes a size such as 1280x720");
    }
    return options;
}

}  // namespace palisk
