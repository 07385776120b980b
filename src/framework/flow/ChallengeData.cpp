/*
 * Stores a challenge's state and passes changes on to subscribers. EventOf maps a state to its
 * event, and both SetState and RegisterDelegate go through it, so subscribing and raising agree.
 */
#include "framework/flow/ChallengeData.h"

#include "engine/ui/Sprite.h"

namespace palisk {

REGISTER_CLASS(ChallengeData, Asset, name, displayName, scene, state, loadingSprite, showDetails, showTips, type,
               subType, allStarted);

ChallengeData::OnStateChange* ChallengeData::EventOf(Challenges::States of) {
    switch (of) {
        case Challenges::States::Cinematic: return &OnStateCinematic;
        case Challenges::States::CountDown: return &OnStateCountDown;
        case Challenges::States::Active: return &OnStateActive;
        case Challenges::States::Finished: return &OnStateFinished;
        default: return nullptr;
    }
}

void ChallengeData::SetState(Challenges::States newState) {
    // Stored first, so that a subscriber reading the state sees the new value. None has no event:
    // it is stored silently, and a delegate registered for it is dropped.
    state = newState;
    if (const OnStateChange* event = EventOf(state)) (*event)();
}

void ChallengeData::RegisterDelegate(Challenges::States when, const Tracked* owner, std::function<void()> call) {
    if (OnStateChange* event = EventOf(when)) event->Add(owner, std::move(call));
}

void ChallengeData::Destroy() {
    for (OnStateChange* event : {&OnStateCinematic, &OnStateCountDown, &OnStateActive, &OnStateFinished})
        event->Clear();
}

}  // namespace palisk
