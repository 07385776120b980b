#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace palisk::store {
class Notices;
}

/// The names that SQLite uses for the players' file: its own, its write-ahead log's (-wal), its shared memory's (-shm)
/// and a rollback journal's (-journal); and what may stand at them. SQLite needs a file of its own at each. Whatever
/// cannot be used is kept aside under a dated name beside it, never deleted, and a fresh file starts where there is
/// none: made whole beside it and then moved into place, so that a crash cannot leave a file cut short at the name.
/// Nothing at the names is opened before it is known to be a file: a named pipe would hold the start for ever.
namespace palisk::store::FileNames {

/// How a name through a folder's descriptor starts: the system finds the folder by the descriptor, not by its name.
inline constexpr std::string_view kThroughADescriptor = "/proc/self/fd/";

/// The folder that holds the players' file, held open for the whole run: every name that the store makes, renames,
/// removes, looks at or has SQLite open is taken through its descriptor (In), so that it is in that folder wherever
/// the folder is moved, and never in another folder that took its name, which another game may hold. Where this process
/// holds the folder's lock (FolderLock), it is the locked folder. A folder that is gone is made again at its name, and
/// locked as the one before was; the names through it lead there then.
class Folder {
public:
    enum class Standing { AtItsName, Moved, Gone };

    /// Opens it. Throws std::filesystem::filesystem_error where it cannot.
    explicit Folder(std::filesystem::path name);
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    /// The name of the file of that name in this folder.
    std::filesystem::path In(const std::filesystem::path& file) const;
    /// The name that it was opened by.
    const std::filesystem::path& Name() const { return name; }
    /// Where it stands now, as a person finds it.
    std::filesystem::path Where() const;
    Standing Look() const;
    /// A folder at its name in place of the one that is gone, locked where that one was, or else std::runtime_error,
    /// such as when another game holds the folder that is there now.
    void MakeAgain();

private:
    std::filesystem::path name;
    int descriptor = -1;
    bool locked = false;  // by this process
    bool throughDescriptor = false;
};

/// The name as a person finds it: a name through a folder's descriptor with where that folder stands now.
std::filesystem::path Shown(const std::filesystem::path& file);
/// Where the folder that holds the file stands now, for a person to find it.
std::string FolderShown(const std::filesystem::path& file);

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix);
/// Beside `file`, a name that says why and when it was put there, which no file has yet, nor any with the suffixes
/// above: Players.damaged-20250314-093012.sqlite
std::filesystem::path Dated(const std::filesystem::path& file, std::string_view why = "damaged");

/// Before SQLite opens anything: keeps aside what stands at the file's names and cannot be used, removes what a repair
/// or a fresh file that a crash cut short left beside it, and makes a fresh file where there is none. Throws
/// std::filesystem::filesystem_error, and StoreError where the fresh file cannot be made, as on a full disk.
void Clear(const std::filesystem::path& file, Notices& notices);
/// Where the store makes a fresh file whole before it takes the name, and where a repair makes its copy.
std::filesystem::path Fresh(const std::filesystem::path& file);
std::filesystem::path Mending(const std::filesystem::path& file);
/// Removes what stands at the name and its logs' names, as far as it can.
void RemoveWithLogs(const std::filesystem::path& file);
/// Up to `most` bytes from the start of the regular file at the name, which it opens only once it knows it to be one,
/// and then without waiting; nothing where no regular file stands. `viaLink` lets a link lead to it.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::size_t most, bool viaLink);
/// The file goes to its dated name, with its logs; gives that name.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view why, std::error_code& error);
/// A second name for what stands at the name, and its logs go there: the name keeps it until a fresh file is renamed
/// over it, so that a file stands there at every moment. Where no link can be made, a regular file is copied, and
/// anything else moved there. Gives that name.
std::filesystem::path KeepAside(const std::filesystem::path& file, std::string_view why, std::error_code& error);
/// The log and journal of `file` go with it to `aside`, lest they be applied to a file that takes its name; the shared
/// memory index is only ever the open connections', and goes.
void MoveItsLogs(const std::filesystem::path& file, const std::filesystem::path& aside);
/// Flushes the folder that holds the file, so that a rename there lasts.
void FlushFolderOf(const std::filesystem::path& file);
/// How often this process has flushed a folder of a players' file, for a test to see that each rename lasts.
std::uint64_t FoldersFlushed();

/// Which file stands at a name, whatever it is called.
struct Identity {
    std::uint64_t device = 0, inode = 0;
    bool operator==(const Identity&) const = default;
};
/// Nothing where no file stands there, or none may be looked at.
std::optional<Identity> IdentityOf(const std::filesystem::path& file);
/// A name in the folder that the file of that identity goes by now, other than `besides`; nothing when it is under
/// none there.
std::optional<std::filesystem::path> NowNamed(const std::filesystem::path& folder, Identity identity,
                                              const std::filesystem::path& besides = {});

}  // namespace palisk::store::FileNames
