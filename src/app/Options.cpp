/*
 * Turns the command line into an Options value. Each option is bound to a field, so a field whose
 * option is not given keeps the value it had before parsing.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "engine/assets/Files.h"

namespace palisk {

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    // Set before parsing, so that --data-dir can replace it.
    options.dataFolder = Files::UsualDataFolder();

    CLI::App command("Palisk Air: a split-screen party game that up to four people play with their phones.", "./play");
    command.add_option("--title", options.title, "The game to play: sniper or kart (sniper)")
        ->type_name("NAME")
        ->check(CLI::IsMember({"sniper", "kart"}).description(""));
    // The field stays empty without the option, which keeps "not given" apart from a given 0.
    command.add_option("--port", options.port, "The port that phones connect to (7420, or any free one; 0 for any)")
        ->check(CLI::Range(0, 65535).description(""));
    command.add_option("--bind", options.bind, "The address to listen on (all)")->type_name("ADDRESS");
    command.add_option("--data-dir", options.dataFolder, "Where saves and the log go (~/.local/share/palisk-air)")
        ->type_name("FOLDER");
    command.add_flag("--no-phones", options.noPhones, "Play alone with keyboard and mouse");
    command.add_flag("--fullscreen", options.fullScreen, "Fill the screen");
    command.add_flag("--headless", options.headless, "Open no window and no sound device");
    command.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(CLI::Range(1, 1 << 30).description(""));
    command.add_option("--screenshot", options.screenshot, "Save the last frame as a PNG file")->type_name("FILE");
    command.add_flag("--verbose", options.verbose, "Show the game's log in the terminal");
    try {
        command.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // Prints the help. Other parse errors are not caught here and reach the caller.
        command.exit(help);
        return std::nullopt;
    }
    // Tested only now, because --data-dir may have filled a folder that was empty at first.
    if (options.dataFolder.empty()) throw std::runtime_error("the saves need a folder: give one with --data-dir");
    return options;
}

}  // namespace palisk
