/*
 * Runs the parachute as a small state machine: SetState starts a phase, OnFrame scales the object
 * through it, and an event tells the owner when the phase ends. Initialize must come first, since
 * it keeps the full durations that the scaling divides by.
 */
#include "sniper/crates/CrateParachuteScript.h"

#include "camera_audio/audio/Audio.h"
#include "framework/game/Game.h"
#include "sniper/Gunplay.h"

namespace palisk {

REGISTER_CLASS(CrateParachuteScript, Component);

void CrateParachuteScript::Initialize() {
    // The public durations are themselves counted down, so their full lengths are kept here.
    sourceOpeningDurtion = openingDuration;
    sourceCloseDuration = closeDuration;
    SetState(States::Closed);
}

void CrateParachuteScript::SetState(States aState) {
    state = aState;
    if (aState == States::Open) {
        Object()->SetActive(true);
        Object()->SetLocalScale(startScale);
        Audio::PlaySFX("Effects/Parachute");
        state = States::Opening;
    } else if (aState == States::Close) {
        state = States::Closing;
    } else if (aState == States::Closed) {
        Object()->SetActive(false);
    }
}

bool CrateParachuteScript::Blend(float& timeLeft, float duration, Vec3 from, Vec3 to) {
    const bool arrived = Time::CountDown(timeLeft);
    // With 0.1 of 0.25 seconds left the blend stands at 0.6, so an opening width goes from 0.1 to
    // 0.64.
    Object()->SetLocalScale(Lerp(from, to, 1 - timeLeft / duration));
    return arrived;
}

void CrateParachuteScript::OnFrame() {
    if (Game::state.paused) return;
    if (state == States::Opening && Blend(openingDuration, sourceOpeningDurtion, startScale, kOne)) {
        OnParachuteOpened();
        SetState(States::Opened);
    } else if (state == States::Closing && Blend(closeDuration, sourceCloseDuration, kOne, endScale)) {
        OnParachuteClosed();
        SetState(States::Closed);
    }
}

}  // namespace palisk
