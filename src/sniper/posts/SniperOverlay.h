#pragma once

#include "panels/game/PlayerPanelScript.h"

namespace palisk {

class SniperScript;

/// What a post and its mission tell the overlay of the player who holds it. The rest it learns from their events.
/// Any of this may be called before the overlay has been shown.
class SniperOverlay : public PlayerPanelScript {
public:
    /// Binds the overlay to a post and its player; with `resubscribe` it also renews its callbacks.
    virtual void SetSniperScript(Ref<SniperScript> sniper, bool resubscribe) = 0;
    /// Refreshes the markers of the four posts. It is given the post that changed hands, if any.
    virtual void UpdatePositions(Ref<SniperScript> sniper) = 0;

    virtual void SetScope(bool on) = 0;
    virtual void SetScopeSprite(std::shared_ptr<Sprite> sprite, float scale, Color noiseColor) = 0;
    virtual void ShowNoScope() = 0;

    virtual void ShowMessage(const std::string& message) = 0;
    virtual void ShowPickUp(const std::string& pickUp, const std::string& extraText) = 0;
};

}  // namespace palisk
