/*
 * Keeps the list of recipes and carries out what a cooking function asks of its Job. Sources and
 * cooked files are read through ReadInput, which enters each in `inputs` with a fingerprint, while
 * Write and Refer only collect outputs and references in memory. Outside programs work in a
 * scratch folder that is made on first use and removed by the destructor. Faults are thrown as
 * CookError, through Fail once the source has been read.
 */
#include "cook/Recipe.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "cook/Files.h"

namespace palisk::cook {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCommon = "common";

// A local static is built on the first call, so registrations in other source files can add to it
// during static initialisation, in whatever order they run.
std::vector<Recipe>& Recipes() {
    static std::vector<Recipe> recipes;
    return recipes;
}

}  // namespace

CookError::CookError(const std::string& file, int line, const std::string& reason)
    : std::runtime_error(line > 0 ? fmt::format("{}:{}: {}", file, line, reason)
                                  : fmt::format("{}: {}", file, reason)) {}

RecipeRegistration::RecipeRegistration(Recipe recipe) { Recipes().push_back(std::move(recipe)); }

// For "Credits.text.yaml" both ".yaml" and ".text.yaml" match and the longer wins; of two equal
// suffixes the first registered stays. The pointer leads into the vector, so a later registration
// may invalidate it.
const Recipe* FindRecipe(std::string_view fileName) {
    const Recipe* best = nullptr;
    for (const Recipe& recipe : Recipes()) {
        if (fileName.ends_with(recipe.suffix) && (!best || recipe.suffix.size() > best->suffix.size())) best = &recipe;
    }
    return best;
}

// Splits "sniper/Sounds/Shot.sfx" with the suffix ".sfx" into the title "sniper" and the name
// "Sounds/Shot". The path must therefore have a top folder and end in `suffix`.
Job::Job(fs::path assets, fs::path cooked, const fs::path& relativeSource, std::string_view suffix)
    : assetsRoot(std::move(assets)), cookedRoot(std::move(cooked)), title(*relativeSource.begin()) {
    name = relativeSource.lexically_relative(title);
    name.resize(name.size() - suffix.size());
    auto file = ReadInput("assets/" + relativeSource.string());
    // Fail() would name source.path, which is still empty here.
    if (!file) throw CookError(assetsRoot / relativeSource, 0, "cannot be read");
    source = std::move(*file);
}

Job::~Job() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!scratch.empty()) fs::remove_all(scratch, ignored);
}

std::string Job::Beside(std::string_view other) const {
    if (other.starts_with('/')) return std::string(other.substr(1));
    // For the source "Sounds/Shot", "../Music/Theme" gives "Music/Theme".
    return (fs::path(name).parent_path() / other).lexically_normal();
}

fs::path Job::InputPath(const fs::path& assets, const fs::path& cooked, const std::string& input) {
    return (input.starts_with("assets/") ? assets : cooked) / input.substr(input.find('/') + 1);
}

std::optional<SourceFile> Job::ReadInput(const std::string& input) {
    const fs::path path = InputPath(assetsRoot, cookedRoot, input);
    auto text = ReadBytes(path);
    // A miss is remembered too: a file that appears there later changes the result.
    inputs[input] = text ? HashBytes(*text) : Fingerprint(path);
    if (!text) return std::nullopt;
    return SourceFile{path, std::move(*text)};
}

std::optional<SourceFile> Job::ReadSource(std::string_view file) {
    if (auto found = ReadInput(fmt::format("assets/{}/{}", title, Beside(file)))) return found;
    if (auto found = ReadInput(fmt::format("assets/{}/{}", title, file))) return found;
    return ReadInput(fmt::format("assets/{}/{}", kCommon, file));
}

std::vector<SourceFile> Job::ReadSources(std::string_view folder, std::string_view suffix) {
    std::vector<std::string_view> tops{kCommon};
    if (title != kCommon) tops.push_back(title);
    std::vector<SourceFile> files;
    for (const std::string_view top : tops) {
        const std::string input = fmt::format("assets/{}/{}", top, folder);
        // Enters the folder itself as an input, even when no file in it matches; the returned
        // value is not needed.
        ReadInput(input);
        for (const std::string& file : ListFiles(assetsRoot / top / folder)) {
            if (!file.ends_with(suffix)) continue;
            if (auto found = ReadInput(input + "/" + file)) files.push_back(std::move(*found));
        }
    }
    return files;
}

std::optional<std::string> Job::ReadCooked(std::string_view file) {
    for (const std::string_view top : {std::string_view(title), kCommon}) {
        if (auto found = ReadInput(fmt::format("cooked/{}/{}", top, file))) return std::move(found->text);
    }
    return std::nullopt;
}

void Job::Write(const std::string& file, std::string bytes) {
    const fs::path path = fs::path(file).lexically_normal();
    if (path.empty() || path.is_absolute() || *path.begin() == "..") Fail(0, "'" + file + "' is outside the title");
    // Paths are compared after normalising, so "a/../b.txt" and "b.txt" count as the same output.
    if (!outputs.emplace(title / path, std::move(bytes)).second) Fail(0, "makes '" + file + "' twice");
}

void Job::Refer(std::string_view assetClass, const std::string& path, const std::string& file, int line) {
    // Only the path is compared, so the first mention is the one kept, with its class, file and
    // line.
    if (std::ranges::count(references, path, &Reference::path) > 0) return;
    references.push_back({std::string(assetClass), path, file, line});
}

const fs::path& Job::ScratchFolder() {
    if (scratch.empty()) {
        std::string pattern = fs::temp_directory_path() / "palisk-cook-XXXXXX";
        // mkdtemp fills in the X's in place, so `pattern` holds the real path afterwards.
        if (!mkdtemp(pattern.data())) Fail(0, "cannot make a temporary folder");
        scratch = pattern;
    }
    return scratch;
}

// The program is arguments[0], so the list must not be empty. Each call overwrites the three files
// of the call before.
std::string Job::Run(const std::vector<std::string>& arguments, std::string_view input) {
    // Files in place of pipes: nothing can block, however much the program reads or writes.
    const fs::path in = ScratchFolder() / ".stdin", out = scratch / ".stdout", errors = scratch / ".stderr";
    WriteBytes(in, input);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    // argv borrows the strings of `arguments` and must end in a null pointer.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawnError = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number instead of setting errno.
    if (spawnError != 0) Fail(0, fmt::format("cannot run {}; is it installed?", arguments[0]));
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) continue;
    // Zero means a normal exit with code 0, so this also covers a program ended by a signal. What
    // a successful program wrote to standard error is dropped.
    if (status != 0) Fail(0, fmt::format("{} failed: {}", arguments[0], ReadBytes(errors).value_or("")));
    return ReadBytes(out).value_or("");
}

void Job::Fail(int line, const std::string& reason) const { throw CookError(source.path, line, reason); }

}  // namespace palisk::cook
