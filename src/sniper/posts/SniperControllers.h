#pragma once

#include "sniper/posts/Snipers.h"

namespace palisk {

class Camera;

/// Turns a player's input into the aim and the three flags that a post reads. While it is off, the aim stays put.
class SniperControllerScript : public Component {
public:
    static constexpr Vec3 kCentre{0.5f, 0.5f, 0};

    Snipers::Controllers type = Snipers::Controllers::Empty;
    Ref<SniperScript> sniperScript;
    bool smoothing = true;
    Vec3 viewportPosition;             // 0..1 from the view's lower left corner
    Vec3 sourceViewportStartPosition;  // where it was when the drag began
    bool scope = false;                // pressed this frame
    bool fire = false;                 // held
    bool use = false;                  // released this frame

    virtual void Initialize(Ref<SniperScript> aSniperScript);
    /// A drag that is under way goes on from here, as if it had just begun.
    virtual void ResetInputPositions() {}
    virtual void Reset();
    virtual void Destroy();

protected:
    void AimAt(Vec2 point) { viewportPosition = {Clamp01(point.x), Clamp01(point.y), 0}; }

private:
    /// Ahead of its post, which then acts on this frame's input.
    int Priority() const override { return -1; }
    void OnDisable() override { scope = use = false; }
};

class EmptySniperControllerScript : public SniperControllerScript {};

/// The phone: a drag moves the aim on from where the last one left it.
class SniperUserAirConsoleControllerScript : public SniperControllerScript {
public:
    static constexpr float kDeadZone = 0.025f;  // of the touch area, around the start of a drag
    static constexpr float kWideGain = 1.333f;  // views for each touch area
    static constexpr float kScopeGain = 0.3f;

    UserPtr airConsoleUser;

    void Initialize(Ref<SniperScript> aSniperScript) override;
    void ResetInputPositions() override;

private:
    void OnFrame() override;
};

/// Mouse and keyboard: the aim is the pointer. Space or the right button scopes, Q, "=" and "-" switch weapons, and
/// 1 to 4 change posts.
class SniperUserControllerScript : public SniperControllerScript {
public:
    Ref<Camera> camera;

    void Initialize(Ref<SniperScript> aSniperScript) override;

private:
    void OnFrame() override;
    void ReadCommandKeys();
};

}  // namespace palisk
