#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace palisk::cook {

/// A fault in a source file. Stops that one source; the cooker reports it as "file:line: reason" and goes on.
class CookError : public std::runtime_error {
public:
    CookError(const std::string& file, int line, const std::string& reason);
};

/// A source file that a job has read.
struct SourceFile {
    std::filesystem::path path;
    std::string text;
};

/// The cooking of one source file. Each job has a process of its own, with the title's resources mounted. Whatever it
/// reads through the job is remembered, and the job runs again only when one of those files changes.
class Job {
public:
    Job(std::filesystem::path assetsRoot, std::filesystem::path cookedRoot, const std::filesystem::path& source,
        std::string_view suffix);
    Job(const Job&) = delete;
    ~Job();

    const SourceFile& Source() const { return source; }
    /// The top folder: "common", "sniper", "kart" or "test".
    const std::string& Title() const { return title; }
    /// The source's resource path: assets/sniper/Sounds/Shot.sfx gives "Sounds/Shot".
    const std::string& Name() const { return name; }
    /// The resource path of `other` beside the source: "Sounds/" + other; a leading "/" starts at the top instead.
    std::string Beside(std::string_view other) const;

    /// Another source, named with its suffix: beside this one, else under the title's folder, else under common.
    std::optional<SourceFile> ReadSource(std::string_view file);
    /// Every source directly in a folder of the title and of common whose name ends in `suffix`, in name order.
    std::vector<SourceFile> ReadSources(std::string_view folder, std::string_view suffix);
    /// What an earlier phase cooked ("Models/Tank.glb"): the title's file, else the common one.
    std::optional<std::string> ReadCooked(std::string_view file);

    /// Adds an output, named with its extension from the title's folder: Write(Name() + ".wav", bytes).
    void Write(const std::string& file, std::string bytes);

    /// Notes a resource that an output names. It is looked for once everything has been cooked.
    void Refer(std::string_view assetClass, const std::string& path, const std::string& file, int line);

    /// An empty folder for the files of outside programs, removed with the job.
    const std::filesystem::path& ScratchFolder();
    /// Runs a program without a shell, feeds it `input` and returns its standard output. Fails with its error text.
    std::string Run(const std::vector<std::string>& arguments, std::string_view input = {});

    /// Throws a CookError for a line of the source (0: the file as a whole).
    [[noreturn]] void Fail(int line, const std::string& reason) const;

private:
    friend class Cooker;

    struct Reference {
        std::string assetClass, path, file;
        int line;
    };

    static std::filesystem::path InputPath(const std::filesystem::path& assets, const std::filesystem::path& cooked,
                                           const std::string& input);
    std::optional<SourceFile> ReadInput(const std::string& input);

    std::filesystem::path assetsRoot;
    std::filesystem::path cookedRoot;
    std::filesystem::path scratch;
    SourceFile source;
    std::string title;
    std::string name;
    std::map<std::string, std::string> inputs;   // "assets/..." or "cooked/..." to its fingerprint
    std::map<std::string, std::string> outputs;  // path under the cooked root to its bytes
    std::vector<Reference> references;
};

/// Each phase starts when the one before has finished, and may read what that cooked.
enum class Phase { Media, Data, Pictures };

enum class Reuse {
    Folder,  // quick: an output stays while its inputs and the recipe's version do
    Shared,  // slow: outputs are also kept in the user's cache, for every checkout
    Build,   // depends on the game's code: cooked again by each new cooker
};

struct Recipe {
    std::string suffix;  // the longest matching suffix wins
    int version = 1;     // raise it when the same source should cook to something else
    Phase phase = Phase::Media;
    Reuse reuse = Reuse::Folder;
    std::function<void(Job&)> cook;
};

/// Makes a kind of source known:
///     const RecipeRegistration kEffects({.suffix = ".sfx", .version = 1, .reuse = Reuse::Shared, .cook = CookEffect});
/// Files and folders whose names start with "_" are only read by others and never cooked themselves.
struct RecipeRegistration {
    explicit RecipeRegistration(Recipe recipe);
};

/// The recipe for a file name, or none.
const Recipe* FindRecipe(std::string_view fileName);

}  // namespace palisk::cook
