#include "playtest/sniper/Thumb.h"

#include "sniper/Gunplay.h"
#include "sniper/posts/SniperControllers.h"
#include "sniper/posts/SniperScript.h"

namespace palisk {

namespace {

using Pad = SniperUserAirConsoleControllerScript;

constexpr float kTopSpeed = 1.2f;  // touch areas per second
constexpr float kEase = 0.35f;     // share of the way that is left, for each message
constexpr int kFramesPerMessage = 2;
constexpr float kHop = 0.15f;  // seconds off the glass
constexpr Rect kRoom{0.04f, 0.04f, 0.92f, 0.92f};

Vec2 OnPage(Vec2 point) { return {point.x, 1 - point.y}; }

}  // namespace

void Thumb::Steer(const SniperScript& post, Vec2 wanted) {
    if (!down) {
        if (!Time::CountDown(airborne)) return;
        // On the far side, to have room for the drag.
        at = kRoom.Center() - 0.25f * Normalized(wanted - Vec2(post.viewportPosition));
        phone.TouchStart(OnPage(at));
        down = true;
        return;
    }
    if (Time::FrameCount() % kFramesPerMessage != 0) return;

    const Vec2 way = (wanted - Vec2(post.controller->sourceViewportStartPosition)) /
                     (post.isInSnipeMode ? Pad::kScopeGain : Pad::kWideGain);
    const Vec2 goal = Vec2(post.airConsoleUser->Input.touchData.startPosition) + way + Normalized(way) * Pad::kDeadZone;
    const Vec2 next =
        at + Vec2(ClampLength(Vec3((goal - at) * kEase, 0), kTopSpeed * kFramesPerMessage * Time::kFrame));
    if (!kRoom.Contains(next)) return Lift();
    at = next;
    phone.TouchMove(OnPage(at));
}

void Thumb::Lift() {
    if (!std::exchange(down, false)) return;
    phone.TouchEnd();
    airborne = kHop;
}

}  // namespace palisk
