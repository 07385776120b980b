/*
 * Matches released keys against one table every frame and calls the function beside each match,
 * then raises OnKeys for the title's own keys. The keys for slower and faster work out a target
 * from the current time scale and let TimeLord ease towards it.
 */
#include "framework/debug/Cheats.h"

#include "engine/input/Input.h"
#include "framework/flow/Challenges.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/settings/Settings.h"
#include "framework/time/TimeLord.h"

namespace palisk {
namespace {

constexpr float kSlowest = 0.1f;
constexpr float kFastestBeforeStep = 10;
constexpr float kEaseSeconds = 0.5f;

void EaseTimeTo(float scale) { TimeLord::Manipulate(scale, kEaseSeconds, TimeLord::EaseTypes::In); }

// From 3 it goes to 2, and from 1 or below to 0.1, so the game never comes to a standstill.
void SlowDown() { EaseTimeTo(std::max(kSlowest, Time::Scale() - 1)); }

// From 0.1 the scale is first set to 0, which makes the target min(10, 0 + 1) + 1 = 2. From 1 the
// target is 3, and from 9 upwards it is 11.
void SpeedUp() {
    if (Time::Scale() == kSlowest) Time::SetScale(0);  // back onto whole numbers
    EaseTimeTo(std::min(kFastestBeforeStep, Time::Scale() + 1) + 1);
}

void ToggleGodMode() {
    Game::helpers.godMode = !Game::helpers.godMode;
    Debug::LogError("[Cheats] GodMode is {}", Game::helpers.godMode ? "ON" : "OFF");
}

void ToggleInterface() {
    if (Interface::instance) Interface::instance->ToggleCanvas();
}

constexpr struct {
    Key key;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*act)();
} kCheatKeys[] = {
    {Key::K, Challenges::CheatEndVictory},
    {Key::L, Challenges::CheatEndGameOver},
    {Key::KeypadMinus, SlowDown},
    {Key::KeypadPlus, SpeedUp},
    {Key::KeypadEnter, TimeLord::ResetToDefault},
    {Key::B, [] { Settings::audio.SetSoundEffects(!Settings::audio.SoundEffects); }},
    {Key::N, [] { Settings::audio.SetMusic(!Settings::audio.Music); }},
    {Key::M, [] { Settings::audio.SetMute(!Settings::audio.Mute); }},
    {Key::V, ToggleInterface},
    {Key::B, [] { Cursor::SetVisible(!Cursor::IsVisible()); }},
    {Key::G, ToggleGodMode},
};

}  // namespace

REGISTER_MANAGER(Cheats);
REGISTER_STATIC(Cheats, ToTracks, ToCars);
REGISTER_MANAGER(Debugs);

void Cheats::ToTracks() { Interface::Missions(); }

void Cheats::ToCars() { Interface::Characters(); }

void Cheats::OnFrame() {
    // The loop does not stop at a match, so both entries for B act on one release.
    for (const auto& [key, act] : kCheatKeys) {
        if (Input::GetKeyUp(key)) act();
    }
    OnKeys();
}

}  // namespace palisk
