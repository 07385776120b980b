/*
 * Turns the command line into Options by means of CLI11. Most values are bound straight to their
 * fields; size, velocity and cameras land in local vectors first and are unpacked after parsing.
 * Fields that were not given keep their initial values. A request for help yields nullopt, and bad
 * input leaves as an exception for the caller to report.
 */
#include "preview/Options.h"

#include <CLI/CLI.hpp>

#include "engine/core/Text.h"

namespace palisk::preview {

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    // A reference into options, so that values bound to it end up in the result.
    Studio::Shot& shot = options.shot;
    std::vector<int> size;
    std::vector<float> velocity;
    std::vector<std::string> cameras;

    CLI::App command("Draws cooked models, templates, scenes and pictures into one labelled contact sheet.", "preview");
    command.add_option("subjects", options.subjects, "Resource paths (Models/Tank, Scenes/Harbour) or folders")
        ->required();
    command.add_option("-t,--title", options.title, "sniper (default), kart or test");
    command.add_option("-o,--output", options.output, "The PNG file to write (preview.png)");
    command.add_option("--size", size, "Of one tile: 640x360")
        ->delimiter('x')
        ->expected(2)
        ->check(CLI::Range(16, 4096));
    command.add_option("--columns", options.columns, "Tiles in a row")->check(CLI::Range(1, 64));
    command.add_option("--views", options.views, "Views around each subject (4 for a lone still one, else 1)");
    command.add_option("--yaw", shot.yaw, "Heading of the first view; 180 faces the front (215)");
    command.add_option("--pitch", shot.pitch, "Degrees looking down (18)");
    command.add_option("--fov", shot.fieldOfView, "Vertical field of view (30; 55 with --camera or --from)");
    command.add_option("--zoom", shot.zoom, "1 just fits the subject");
    command.add_option("--focus", options.focus, "Frame only the object of this name");
    // Without allow_extra_args(false) a vector option would also swallow the subjects written
    // after it, as in --camera 0,2,5,0,0,0 Models/Tank.
    command.add_option("--camera", cameras, "x,y,z,lookX,lookY,lookZ[,fov]; may be repeated")->allow_extra_args(false);
    command.add_option("--from", options.from, "Look along these objects' z axes: A,B")
        ->delimiter(',')
        ->allow_extra_args(false);
    command.add_flag("--screen", options.ownCameras, "Draw the screen as the game would: own cameras and canvas");
    command.add_flag("--window", options.window, "Show the frames in a window as they pass");
    command.add_option("--frames", options.frames, "A strip of these frames: 2,8,20,45")
        ->delimiter(',')
        ->allow_extra_args(false);
    command.add_option("--state", options.state, "Have animators play this state");
    command.add_option("--move", velocity, "Move the subject at x,y,z metres a second: for trails")
        ->delimiter(',')
        ->expected(3);
    command.add_option("--quality", options.quality, "Shadows: Low, Medium or High (default)")
        ->check(CLI::IsMember({"Low", "Medium", "High"}));
    command.add_option("--samples", shot.supersampling, "Supersampling (2); 1 shows the game's own pixels and detail");
    command.add_flag("--bare", options.bare, "No floor under models");
    try {
        // Only the request for help is caught here; other parse errors pass on to the caller.
        command.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        command.exit(help);
        return std::nullopt;
    }

    // Without --size the width stays as it was, and Preview chooses one if that is 0.
    if (!size.empty()) std::tie(shot.width, shot.height) = std::pair(size[0], size[1]);
    if (!velocity.empty()) options.velocity = {velocity[0], velocity[1], velocity[2]};
    // Must run before the cameras are unpacked, since they may borrow this angle. Asking count,
    // rather than comparing values, keeps an explicit --fov 30.
    if (command.count("--fov") == 0 && !(cameras.empty() && options.from.empty())) shot.fieldOfView = 55;
    for (const std::string& camera : cameras) {
        std::vector<float>& numbers = options.cameras.emplace_back();
        for (const std::string& number : Split(camera, ',')) numbers.push_back(std::stof(number));
        // A camera without its own angle takes the common one: 0,2,5,0,0,0 gains 55 as its seventh
        // number unless --fov was given.
        if (numbers.size() == 6) numbers.push_back(shot.fieldOfView);
        if (numbers.size() != 7) throw std::invalid_argument("--camera takes six or seven numbers");
    }
    // Frames come out in rising order however they were typed: 20,2,8 becomes 2,8,20.
    std::ranges::sort(options.frames);
    return options;
}

}  // namespace palisk::preview
