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
    ~PhoneHost();

private:
    std::unique_ptr<WebServer> server;
};

}  // namespace palisk
