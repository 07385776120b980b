// The game's whole phone side with one bare panel in place of a title, so that a browser test reaches the pad at once.
// Takes a data folder and a port. A drag with "fire" held is printed; letting go of "fire" earns $100, which is saved.
#include <csignal>
#include <thread>

#include "camera_audio/audio/Audio.h"
#include "controller/host/PhoneHost.h"
#include "controller/panels/AirConsolePanelScript.h"
#include "engine/assets/Resources.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "framework/game/Game.h"
#include "service/ServiceLink.h"

namespace palisk {
namespace {

class RangePanelScript : public AirConsolePanelScript {
    void OnConnect(int deviceID) override {
        AirConsolePanelScript::OnConnect(deviceID);
        zAirConsoleUser* user = zAirConsole::instance->GetUser(deviceID).get();
        const auto report = [user](const char* verb) {
            return [=](bool, bool) { fmt::print("{} {} ${}\n", user->nickName, verb, user->data->money); };
        };
        user->OnDataSaved.Add(this, report("saved"));
        user->OnDataLoaded.Add(this, report("loaded"));
    }

    void AirConsoleInput() override {
        for (const UserPtr& user : zAirConsole::instance->connectedUsers) {
            const zAirConsoleInput::TouchData& touch = user->Input.touchData;
            if (user->Input.GetButton("fire") && touch.state == "move") {
                fmt::print("{} fires, dragged by {:.1f} {:.1f}\n", user->nickName, touch.direction.x * touch.length,
                           touch.direction.y * touch.length);
            }
            if (user->Input.GetButtonUp("fire")) {
                user->AddMoney(100);
                user->SaveData();
            }
        }
    }
};

void Run(const char* dataFolder, int port) {
    Resources::MountTitle("sniper");
    const PhoneHost host("sniper", dataFolder, "127.0.0.1", port);
    Game::helpers.airConsoleEnabled = false;  // keeps the ready event from starting the scene flow
    Audio::Initialize();
    const Ref<SceneObject> phones = SceneObject::Create("Phones");
    phones->AddComponent<ServiceLink>();
    phones->AddComponent<zAirConsole>();
    SceneObject::Create("GameDragPanel")->AddComponent<RangePanelScript>();
    while (!Application::QuitRequested()) {
        Frame::Step();
        std::this_thread::sleep_for(std::chrono::duration<float>(Time::kFrame));
    }
}

}  // namespace
}  // namespace palisk

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    std::signal(SIGTERM, [](int) { palisk::Application::Quit(); });
    palisk::Run(argv[1], std::stoi(argv[2]));
    palisk::Frame::Reset();
    return palisk::Log::FaultCount() > 0;
}
