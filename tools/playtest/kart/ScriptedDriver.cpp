/*
 * Turns what a kart can see into held buttons on a phone. Drive queues one Look per call and acts
 * on the oldest once sixteen are waiting, so its presses answer a view fifteen calls old. Steer
 * turns that delayed bearing into left or right, and the fire and item buttons follow the same
 * view. Rest empties the queue, so the whole reaction time has to pass again before the next
 * press.
 */
#include "playtest/kart/ScriptedDriver.h"

#include "engine/physics/RigidBody.h"
#include "kart/items/ItemScript.h"
#include "phones/ScriptedPhone.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {
namespace {

constexpr int kReactionFrames = 15;  // a quarter of a second
constexpr int kFramesPerMove = 6;
constexpr int kFramesBetweenPresses = 13;  // any quicker is a double press, which drifts
constexpr int kFramesPerItem = 60;
constexpr float kAnticipation = 0.35f;  // seconds of its own turning that a practised player allows for
constexpr float kLookAhead = 0.7f;      // seconds down the road
constexpr float kLeastLookAhead = 14;   // metres
constexpr float kDeadZone = 4;          // degrees
constexpr float kGunRange = 60;         // metres
constexpr float kGunCone = 8;           // degrees
constexpr float kItemRange = 30;        // metres
constexpr float kViewCone = 45;         // degrees either side: what the chase camera shows ahead

float BearingOf(const SceneObject& from, Vec3 point) {
    const Vec3 local = from.InverseTransformPoint(point);
    // Zero is dead ahead and positive is to the right; behind the kart it nears 180 on either
    // side.
    return std::atan2(local.x, local.z) * kRadToDeg;
}

}  // namespace

ScriptedDriver::Sight ScriptedDriver::Look(const VehicleScript& kart) {
    const SceneObject& body = *kart.Object();
    const VehicleRaceData& race = *kart.race;
    const float reach = std::max(kLeastLookAhead, kart.settings->currentSpeed * kLookAhead);
    const Vec3 road = race.path->GetPosition(race.WrapIntoLap(race.progress + reach) / race.maxProgress);
    const float turning = kart.rigidBody->AngularVelocity().y * kRadToDeg;

    // Swinging right at 40 degrees a second takes 14 off the bearing, so a point 16 to the right
    // leaves 2, inside the dead zone, and the button is let go before the kart overshoots.
    Sight sight{.steerAngle = BearingOf(body, road) - turning * kAnticipation, .holdsItem = bool(kart.currentItem)};
    for (const Vehicles::Handle& rival : Vehicles::AllVehicles()) {
        if (rival.Get() == &kart || !rival->Object()->IsActive()) continue;
        const Vec3 at = rival->Object()->Position();
        const float distance = Distance(at, body.Position());
        const float bearing = std::abs(BearingOf(body, at));
        sight.rivalNear |= distance < kItemRange && bearing < kViewCone;
        sight.rivalInSights |= distance < kGunRange && bearing < kGunCone;
    }
    return sight;
}

void ScriptedDriver::Drive(const VehicleScript& kart) {
    seen.push_back(Look(kart));
    if (std::ssize(seen) <= kReactionFrames) return;
    const Sight sight = seen.front();
    seen.pop_front();
    // The item test below is reached only on these frames, so kFramesPerItem has to be a multiple
    // of kFramesPerMove to mean what it says.
    if (++frame % kFramesPerMove != 0) return;

    Steer(sight.steerAngle);
    phone.Hold("fire1", sight.rivalInSights);
    phone.Hold("fire2", sight.rivalInSights);
    if (sight.holdsItem && sight.rivalNear && frame % kFramesPerItem == 0) phone.Tap("use");
}

void ScriptedDriver::Steer(float angle) {
    int wanted = std::abs(angle) < kDeadZone ? 0 : int(Sign(angle));
    if (wanted == steering) return;
    // A swing from left to right inside the gap becomes a release first. Moves come six frames
    // apart, so the earliest new press is 18 frames after the last.
    if (frame - lastPress < kFramesBetweenPresses) wanted = 0;
    if (wanted != 0) lastPress = frame;
    steering = wanted;
    phone.Hold("left", steering < 0);
    phone.Hold("right", steering > 0);
}

void ScriptedDriver::Rest() {
    for (const char* button : {"left", "right", "fire1", "fire2"}) phone.Hold(button, false);
    steering = 0;
    seen.clear();
}

}  // namespace palisk
