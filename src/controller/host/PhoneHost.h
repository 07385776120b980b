#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace palisk {

class WebServer;

/// Opens the controller service to real phones for as long as it lives, and tells the terminal how to join.
/// Make it once the title's resources are mounted, before the first scene loads.
class PhoneHost {
public:
    /// Throws std::runtime_error when the players' file, the page or the port cannot be had.
    PhoneHost(const std::string& title, const std::filesystem::path& dataFolder, const std::string& bindAddress,
              std::optional<int> port);
    /// Closes, if Close has not.
    ~PhoneHost();

    /// Tells the phones that the game has ended and finishes the store's writes; gives who is not on the disk, and why,
    /// in a sentence (PhoneService::Close). Once only.
    std::string Close();

private:
    std::unique_ptr<WebServer> server;
    bool closed = false;
};

}  // namespace palisk
