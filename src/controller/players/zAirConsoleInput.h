#pragma once

#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Maths.h"

namespace palisk {

/// One phone, read like a game pad. Messages set the flags before the frame's hooks; Clear resets them after.
class zAirConsoleInput {
public:
    using ButtonCallback = Event<int>;  // with the device id
    using ShakeCallback = Event<>;

    /// The current drag. Positions are fractions of the touch area, y up, z always 0.
    struct TouchData {
        std::string state = "Idle";   // then "start", "move" or "end"
        float x = 0.5f, y = 0.5f;     // as the phone sent them, y down
        std::int64_t serverTime = 0;  // ms
        Vec3 position{0.5f, 0.5f, 0};
        Vec3 lastPosition;
        Vec3 startPosition;
        float length = 0;  // from startPosition to position
        Vec3 direction;    // the same way; a unit vector or zero
        Vec3 smoothDirection, lastSmoothDirection, targetSmoothDirection;
        float smoothLength = 0, lastSmoothLength = 0, targetSmoothLength = 0;
        std::int64_t latency = 0;  // ms from the phone to here
        float time = 0.05f;        // seconds into the current blend
        float sourceTime = 0.05f;  // its length in seconds
        float timeStamp = 0;       // seconds between the last two messages

        /// Goes on as if the finger had just landed.
        void ResetStartPositionToCurrentPosition();
        /// Blends the smoothed values one frame further towards the latest sample.
        void Update();
        void MeasureDrag();
    };

    static constexpr std::array<std::string_view, 15> inputEntries = {
        "submit", "cancel", "pause",          "left",  "right", "use",   "shake", "fire",
        "scope",  "switch", "switchposition", "fire1", "fire2", "brake", "drift"};

    explicit zAirConsoleInput(int deviceID);

    /// Applies one entry of a message: "fire" presses, "fire-up" releases, and data starting with "{" is a touch.
    void Process(std::string_view entry, std::string_view data);
    /// The end-of-frame step.
    void Clear();

    // Each of these raises its callback whatever the answer; an unknown entry is logged and reads false.

    /// Pressed this frame.
    bool GetButtonDown(std::string_view entry) const;
    /// Held.
    bool GetButton(std::string_view entry) const;
    /// Released this frame.
    bool GetButtonUp(std::string_view entry) const;
    /// Held since a press that closely followed another.
    bool GetButtonDouble(std::string_view entry) const;

    /// Shaken this frame.
    bool GetShake() const;
    /// Also resets the level.
    void AllowShake(bool allow);
    void ResetShake() { shake = 0; }

    int id;
    float maxTimeBetweenInput = 0.2f;  // seconds, for a double press
    std::string lastReceivedData;      // of the last message that named a known entry
    bool allowShake = true;
    float shake = 0;          // 0..1; stays at 1 once it gets there
    float shakeStep = 0.15f;  // rise per shake
    float shakeDrag = 0.25f;  // fall per second
    TouchData touchData;
    float timeStamp;  // game time of the last touch message

    ButtonCallback OnButtonDown, OnButton, OnButtonDouble, OnButtonUp;
    ShakeCallback OnShake;

private:
    struct Flags {
        bool down = false, held = false, up = false, doubled = false;
    };

    bool Query(std::string_view entry, bool Flags::*flag, const ButtonCallback& callback, std::string_view asker) const;
    bool ApplyTouch(std::string_view text);
    void Shake();

    std::array<Flags, inputEntries.size()> inputData;
    std::array<float, inputEntries.size()> inputTime{};  // game time of each entry's last press
};

}  // namespace palisk
