#include "controller/host/PhoneHost.h"

#include <chrono>

#include "controller/host/HostPromptScript.h"
#include "engine/assets/Resources.h"
#include "service/PhoneService.h"
#include "service/transport/WebServer.h"

namespace palisk {
namespace {

// For the phones to be told that the game has ended, and to answer: many round trips of a poor Wi-Fi.
constexpr std::chrono::milliseconds kFarewellPatience{1000};

/// The page, with the fonts and the item pictures that it shares with the big screen.
PageFiles GatherPage(const std::string& title) {
    const std::filesystem::path cooked = Resources::CookedFolder();
    const std::filesystem::path page = cooked.parent_path() / "phone";
    PageFiles files;
    files.AddFolder("/", page);
    if (!files.Find("/")) throw std::runtime_error("the phone page is missing from " + page.string());
    for (const std::string& source : {std::string("common"), title}) {
        for (const std::string folder : {"Fonts", "Sprites/Characters/Poses", "Sprites/Weapons", "Sprites/Cars"}) {
            files.AddFolder("/" + folder + "/", cooked / source / folder);
        }
    }
    return files;
}

}  // namespace

PhoneHost::PhoneHost(const std::string& title, const std::filesystem::path& dataFolder, const std::string& bindAddress,
                     std::optional<int> port) {
    PhoneService& service = PhoneService::Get();
    service.Open({.title = title, .playersFile = dataFolder / "Players.sqlite", .repeatable = false});
    server = std::make_unique<WebServer>(service.GetInbox(), GatherPage(title), bindAddress, port);
    service.SetPublicAddress(server->PublicAddress());
    HostPromptScript::Open();
    fmt::print("To join, open http://{} on a phone in the same network.\n", service.JoinAddress());
}

PhoneHost::~PhoneHost() {
    if (!closed) Close();
}

std::string PhoneHost::Close() {
    closed = true;
    std::string unsaved = PhoneService::Get().Close();
    // The server's thread stops with it, and the phones' word that the game has ended must go out first; a phone that
    // misses it only says that it cannot reach the game, and one that reads nothing does not hold up the quit.
    server->Drain(kFarewellPatience);
    return unsaved;
}

}  // namespace palisk
