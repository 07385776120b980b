/*
 * Rewrites a label with the connected players' latencies every few frames, and switches its object
 * off at creation when the phones are not enabled.
 */
#include "controller/panels/LatencyTextScript.h"

#include "controller/players/zAirConsole.h"
#include "engine/ui/Label.h"
#include "framework/game/Game.h"

namespace palisk {

REGISTER_CLASS(LatencyTextScript, Component, updateRate);

void LatencyTextScript::OnCreate() {
    if (!Game::helpers.airConsoleEnabled) Object()->SetActive(false);
}

void LatencyTextScript::OnFirstFrame() { latencyText = GetComponent<Label>(); }

void LatencyTextScript::OnFrame() {
    // At 10, frames 10, 20 and 30 refresh; a rate of 0 or less counts as 1, which avoids a
    // division by zero.
    if (Time::FrameCount() % std::max(1, updateRate) != 0) return;
    message.clear();
    for (const UserPtr& user : zAirConsole::instance->connectedUsers) {
        message += fmt::format("{}: {}ms\n", user->nickName, user->Input.touchData.latency);
    }
    latencyText->text = message;
}

}  // namespace palisk
