#pragma once

#include "framework/flow/Challenges.h"

namespace palisk {

class Sprite;

/// Base of what a scene plays: a menu, a mission or a race. Each load plays a fresh clone of the asset.
class ChallengeData : public Asset {
public:
    using OnStateChange = Event<>;

    std::string name;  // also the asset's resource path
    std::string displayName;
    std::string scene;
    Challenges::States state = Challenges::States::None;
    std::shared_ptr<Sprite> loadingSprite;
    bool showDetails = true;
    bool showTips = true;
    Challenges::Types type = Challenges::Types::Track;
    Challenges::SubTypes subType = Challenges::SubTypes::Battle;
    OnStateChange OnStateCinematic;
    OnStateChange OnStateCountDown;
    OnStateChange OnStateActive;
    OnStateChange OnStateFinished;
    bool allStarted = false;  // every kart is racing

    /// Raises that state's event.
    virtual void SetState(Challenges::States newState);
    virtual void RegisterDelegate(Challenges::States when, const Tracked* owner, std::function<void()> call);

    /// The scene is loaded and its managers run.
    virtual void Initialize() {}
    /// The loading panel has gone.
    virtual void Start() {}
    /// The game panel's intro is over.
    virtual void Activate() {}
    virtual void End() {}
    /// Every frame while current.
    virtual void Update() {}
    virtual void Evaluate() {}
    /// Another challenge takes over, or the scene ends. The base drops the state events' subscribers.
    virtual void Destroy();
    /// "Victory", "Defeat" or "GameOver".
    virtual void CheatEnd([[maybe_unused]] std::string_view result) {}

private:
    OnStateChange* EventOf(Challenges::States of);
};

}  // namespace palisk
