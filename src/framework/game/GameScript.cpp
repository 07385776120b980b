/*
 * Brings the game up in two steps. OnCreate hands the records to Game and then prepares data,
 * audio, branding and services; OnFirstFrame loads settings and user, turns on the debugging aids
 * and calls Game::Start last, so that the title starts with all of this in place.
 */
#include "framework/game/GameScript.h"

#include "camera_audio/audio/Audio.h"
#include "controller/profile/User.h"
#include "controller/title/PaliskData.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Sprite.h"
#include "framework/database/GameData.h"
#include "framework/debug/Cheats.h"
#include "framework/debug/FPSCounter.h"
#include "framework/managers/ThirdPartyAssets.h"
#include "framework/settings/Settings.h"

namespace palisk {
namespace {

constexpr int kTargetFrameRate = 60;
constexpr int kPlatformFrameRate = -1;

}  // namespace

REGISTER_CLASS(GameScript, Component, details, platform, state, helpers, managers, palette, branding, settings, user);

// UserData is only declared in the header, so the record is made here.
GameScript::GameScript() : user(std::make_shared<UserData>()) {}

// Every other first-frame step counts on the settings and the engine list's managers.
int GameScript::Priority() const { return std::numeric_limits<int>::min(); }

void GameScript::OnCreate() {
    Object()->KeepAcrossScenes();
    Game::Initialize(*this);
    Data::Initialize();
    GameData::Initialize();
    Audio::Initialize();
    Branding::Initialize(branding);
    Services::Initialize();
}

void GameScript::OnFirstFrame() {
    settings = Settings::Initialize(settings);
    user = User::Initialize(user);
    // These flags come from the live settings, so they can be read only after
    // Settings::Initialize.
    if (Settings::gameSpecifics.Cheats) Cheats::Initialize();
    if (Settings::gameSpecifics.DebugMode) Debugs::Initialize();
    FPSCounter::Initialize();

    Application::targetFrameRate = Game::platform.IsWebPlayer() ? kPlatformFrameRate : kTargetFrameRate;
    Application::verticalSync = false;
    Application::runInBackground = true;
    Game::Start();
}

// Without a window there is nothing to lose focus, so the game then counts as focused.
void GameScript::OnFrame() { Game::state.focus = !Platform::HasWindow() || Platform::HasFocus(); }

}  // namespace palisk
