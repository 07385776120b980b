/*
 * Reads the command line into the cooker's options, runs the cooker once and turns its report into
 * printed lines and an exit status. Defaults go into the options before parsing, so an argument
 * that is given replaces them. Errors in sources arrive in the report, while an exception that
 * ends the whole run reaches the handler around main.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <thread>

#include "cook/Cooker.h"

namespace {

std::filesystem::path DefaultCache() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME")) return std::filesystem::path(cache) / "palisk-cook";
    if (const char* home = std::getenv("HOME")) return std::filesystem::path(home) / ".cache/palisk-cook";
    // With neither variable set the path is empty, the same as passing '' to --cache.
    return {};
}

}  // namespace

int main(int argc, char** argv) try {
    palisk::cook::Cooker::Options options;
    options.cache = DefaultCache();
    // hardware_concurrency() may return 0 when the count is unknown, and at least one job is
    // needed.
    options.jobs = int(std::max(1u, std::thread::hardware_concurrency()));

    CLI::App app("Turns asset sources into the files that the game loads.");
    app.add_option("assets", options.assets, "The folder of sources")->required()->check(CLI::ExistingDirectory);
    app.add_option("cooked", options.cooked, "The folder to bring up to date")->required();
    app.add_option("--only", options.only, "Cook only the sources whose paths contain this");
    app.add_option("--cache", options.cache, "Where slow results are shared between checkouts; '' for nowhere");
    app.add_option("-j,--jobs", options.jobs, "Sources cooked at once")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    const auto report = palisk::cook::Cooker(options).Run();
    for (const std::string& error : report.errors) fmt::print(stderr, "{}\n", error);
    fmt::print("{} cooked, {} unchanged, {} errors\n", report.cooked, report.unchanged, report.errors.size());
    return report.errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    fmt::print(stderr, "cook: {}\n", error.what());
    return EXIT_FAILURE;
}
