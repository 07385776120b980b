#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Subprocess.h"

namespace palisk {

/// A real browser, run by a script of its own, that loads the join page and takes a seat as a person's phone would:
/// with the browser's own parallel requests for the page's files. It ends with this object, and with this process.
class BrowserPage {
public:
    struct Load {
        std::optional<double> seconds;  // from the start of the load to the seat; nothing when it failed
        std::string failure;
    };

    /// Throws std::runtime_error when the browser does not start.
    explicit BrowserPage(const std::filesystem::path& script);
    BrowserPage(const BrowserPage&) = delete;
    ~BrowserPage();

    /// Opens `url` in a fresh profile, types `nickname` on the name form and waits for the seat, within `patience`; the
    /// profile is closed once it is seated.
    Load Join(const std::string& url, const std::string& nickname, std::chrono::milliseconds patience);
    /// Joins as Join does, but the page stays seated, in place of any page kept before, until Leave.
    Load Keep(const std::string& url, const std::string& nickname, std::chrono::milliseconds patience);
    /// Reloads the kept page and waits until it is back in its seat, within `patience`.
    Load Reload(std::chrono::milliseconds patience);
    /// Closes the kept page, as a tab that is closed.
    void Leave();

private:
    /// Says `line` to the script and takes its answer, waiting for it a little beyond `patience`.
    Load Ask(const std::string& line, std::chrono::milliseconds patience);
    void Stop();
    /// The next line that the script says, or nothing once `giveUp` has passed or the script has ended.
    std::optional<std::string> ReadLine(std::chrono::steady_clock::time_point giveUp);

    std::optional<Subprocess> child;
    int input = -1, output = -1;
    std::string said;  // read but not yet taken as a line
};

}  // namespace palisk
