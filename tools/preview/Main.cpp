/*
 * Draws the named resources with the engine and writes them as one PNG contact sheet. Preview sets
 * up the title and quality, settles the list of subjects and the defaults that depend on it, then
 * gathers tiles and lays them out. Failures travel as exceptions to main, which reports them and
 * still goes on to close the engine and delete the temporary data folder.
 */
#include <fmt/format.h>
#include <unistd.h>

#include "engine/assets/Files.h"
#include "engine/assets/Resources.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Quality.h"
#include "preview/Stage.h"

namespace palisk::preview {
namespace {

constexpr int kSheetWidth = 1600;  // pixels, unless the options say otherwise

std::vector<std::string> WithFoldersOpened(const std::vector<std::string>& subjects) {
    std::vector<std::string> paths;
    for (const std::string& subject : subjects) {
        const std::vector<std::string> inside = Resources::List(subject);
        // A path that lists nothing is kept even if it is no subject, and so is left to TakeTiles.
        // From a folder, only the subjects are taken.
        if (inside.empty() || IsSubject(subject)) {
            paths.push_back(subject);
        } else {
            std::ranges::copy_if(inside, std::back_inserter(paths), IsSubject);
        }
    }
    return paths;
}

// Needs the opened list, which must not be empty, because the defaults depend on how many subjects
// there are and on the first. One still model gets 4 views of 560x420, in 1600 / 560 = 2 columns;
// several models get 310x232, in 5.
void FillInDefaults(Options& options) {
    const bool alone = options.subjects.size() == 1 && options.frames.size() <= 1;
    const bool scenery = options.subjects.front().starts_with("Scenes/");
    if (options.views < 1) options.views = alone ? 4 : 1;
    if (options.shot.width == 0) {
        options.shot.width = options.ownCameras ? 1280 : scenery ? 768 : alone ? 560 : 310;
        options.shot.height = options.ownCameras || scenery ? options.shot.width * 9 / 16 : options.shot.width * 3 / 4;
    }
    if (options.columns == 0) options.columns = std::max(1, kSheetWidth / options.shot.width);
}

void Preview(Options options, const std::filesystem::path& dataFolder) {
    Files::UseTitle(options.title, dataFolder);
    Log::OnMissing.Add(
        [](std::string_view kind, std::string_view name) { fmt::print("missing {}: {}\n", kind, name); });
    Graphics::willDraw = true;
    // Medium has no branch: it leaves the engine's own settings.
    if (options.quality == "Low") Quality::shadows = Quality::Shadows::Off;
    if (options.quality == "High") {
        Quality::shadows = Quality::Shadows::Soft;
        Quality::shadowResolution = Quality::Resolution::High;
    }
    options.subjects = WithFoldersOpened(options.subjects);
    if (options.subjects.empty()) throw std::runtime_error("there is nothing to show there");
    // Has to come before the window opens, which takes its size from the shot.
    FillInDefaults(options);
    Application::verticalSync = true;
    if (options.window && !Platform::OpenWindow("Preview", options.shot.width, options.shot.height, false)) {
        throw std::runtime_error("cannot open a window: " + Platform::LastError());
    }

    std::vector<Tile> tiles;
    for (const std::string& path : options.subjects) {
        for (Tile& tile : TakeTiles(path, options)) {
            fmt::print("{}\n", tile.caption);
            tiles.push_back(std::move(tile));
        }
    }
    if (!ContactSheet(tiles, options.columns)->WritePng(options.output, false)) {
        throw std::runtime_error("cannot write " + options.output);
    }
}

}  // namespace
}  // namespace palisk::preview

int main(int argc, char** argv) {
    using namespace palisk;
    // The process id keeps previews that run at the same time out of each other's folder.
    const auto dataFolder = std::filesystem::temp_directory_path() / fmt::format("palisk-preview-{}", getpid());
    bool failed = false;
    try {
        // No options means that help was printed, which ends as a success.
        if (const auto options = preview::ParseOptions(argc, argv)) preview::Preview(*options, dataFolder);
    } catch (const std::exception& error) {
        fmt::print(stderr, "preview: {}\n", error.what());
        failed = true;
    }
    Frame::Reset();
    Platform::Close();
    std::filesystem::remove_all(dataFolder);
    // A fault in the engine's log makes the exit status 1 even when the sheet was written.
    return failed || Log::FaultCount() > 0;
}
