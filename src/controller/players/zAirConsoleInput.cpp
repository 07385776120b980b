/*
 * Turns the entries of one phone's messages into button flags, a drag and a shake level that the
 * game can poll. Process takes each entry: touch data goes through ApplyTouch first, then a known
 * name sets the flags at its index in `inputEntries`. The queries read those flags until Clear
 * ends the frame; it drops presses and releases, while held and doubled last until the button is
 * released. Clear also moves the drag's smoothing on and lets the shake level fall.
 */
#include "controller/players/zAirConsoleInput.h"

#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "framework/debug/Debug.h"
#include "service/PhoneService.h"

namespace palisk {
namespace {

constexpr float kLongestBlend = 1.0f / 18;  // seconds

constexpr std::optional<std::size_t> IndexOf(std::string_view entry) {
    const auto& entries = zAirConsoleInput::inputEntries;
    const auto found = std::ranges::find(entries, entry);
    return found != entries.end() ? std::optional<std::size_t>(found - entries.begin()) : std::nullopt;
}

// Resolved while compiling, so taking "shake" out of `inputEntries` breaks the build here.
constexpr std::size_t kShakeEntry = *IndexOf("shake");

/// Members may be missing, and then keep their values.
bool IsTouch(const Json& touch) {
    const std::string& state = touch["state"].AsText();
    if (touch.Has("state") && state != "start" && state != "move" && state != "end") return false;
    return std::ranges::all_of(std::array{"x", "y", "serverTime"}, [&](const char* key) {
        return !touch.Has(key) || (touch[key].IsNumber() && std::isfinite(touch[key].AsDouble()));
    });
}

}  // namespace

void zAirConsoleInput::TouchData::MeasureDrag() {
    length = Length(position - startPosition);
    direction = Normalized(position - startPosition);
}

void zAirConsoleInput::TouchData::ResetStartPositionToCurrentPosition() {
    startPosition = position;
    Update();
}

void zAirConsoleInput::TouchData::Update() {
    MeasureDrag();
    // Exact equality works because std::min below returns `sourceTime` itself when a blend ends,
    // and ApplyTouch sets both to one value. The next blend starts from the smoothed values as
    // they stand. With a `sourceTime` of 0.05 and frames of 0.02 s the shares are 0.4, 0.8 and 1.
    if (time == sourceTime) {
        lastSmoothDirection = smoothDirection;
        targetSmoothDirection = direction;
        lastSmoothLength = smoothLength;
        targetSmoothLength = length;
        time = 0;
    }
    time = std::min(time + Time::SmoothDelta(), sourceTime);
    const float share = sourceTime > 0 ? time / sourceTime : 1;
    smoothDirection = Lerp(lastSmoothDirection, targetSmoothDirection, share);
    smoothLength = Lerp(lastSmoothLength, targetSmoothLength, share);
}

zAirConsoleInput::zAirConsoleInput(int deviceID) : id(deviceID), timeStamp(Time::Now()) {}

void zAirConsoleInput::Process(std::string_view entry, std::string_view data) {
    // A refused touch drops the whole entry, its button included.
    if (data.starts_with('{') && !ApplyTouch(data)) return;
    if (entry == "Unknown") return;

    const bool released = Contains(entry, "-up");
    if (released) entry = entry.substr(0, entry.find('-'));
    const auto index = IndexOf(entry);
    if (!index) {
        Debug::LogWarning("[zAirConsoleInput] Process(). No such input entry. Input entry was {}", entry);
        return;
    }

    // A press and a release between two Clears leave both `down` and `up` set and `held` false, so
    // a quick tap is still seen.
    Flags& flags = inputData[*index];
    flags.held = !released;
    if (released) {
        flags.up = true;
        flags.doubled = false;
    } else {
        flags.down = true;
        // Compared before the time is overwritten: presses at 10.00 s and 10.15 s make a double,
        // those at 10.00 s and 10.30 s do not.
        flags.doubled |= Time::Now() - inputTime[*index] <= maxTimeBetweenInput;
        inputTime[*index] = Time::Now();
    }
    lastReceivedData = data;
    if (GetShake()) Shake();
}

bool zAirConsoleInput::ApplyTouch(std::string_view text) {
    const std::optional<Json> parsed = Json::Parse(text);
    if (!parsed || !IsTouch(*parsed)) return false;
    const Json& message = *parsed;

    TouchData& touch = touchData;
    if (message.Has("state")) touch.state = message["state"].AsText();
    touch.x = float(std::clamp(message["x"].AsDouble(touch.x), 0.0, 1.0));
    touch.y = float(std::clamp(message["y"].AsDouble(touch.y), 0.0, 1.0));
    touch.serverTime = std::max<std::int64_t>(0, message["serverTime"].AsInt(touch.serverTime));

    // A second message at the same game time keeps the earlier gap instead of making it zero.
    if (Time::Now() > timeStamp) touch.timeStamp = Time::Now() - timeStamp;
    timeStamp = Time::Now();
    touch.lastPosition = touch.position;
    touch.position = {touch.x, 1 - touch.y, 0};
    touch.MeasureDrag();
    touch.latency = PhoneService::Get().ServerTime() - touch.serverTime;
    // Equal times mark the blend as over, so the next Update heads for this sample. A gap of 0.03
    // s blends over 0.03 s, one of 0.5 s over about 0.056 s.
    touch.time = touch.sourceTime = std::min(kLongestBlend, touch.timeStamp);

    if (touch.state == "start") touch.startPosition = touch.position;
    if (touch.state == "start" || touch.state == "end") {
        touch.direction = touch.smoothDirection = touch.lastSmoothDirection = kZero;
        touch.length = touch.smoothLength = touch.lastSmoothLength = 0;
    }
    return true;
}

void zAirConsoleInput::Shake() {
    if (allowShake) shake = std::min(1.0f, shake + shakeStep);
    OnShake();
}

void zAirConsoleInput::Clear() {
    touchData.Update();
    for (Flags& flags : inputData) flags.down = flags.up = false;
    if (allowShake && shake < 1) shake = std::max(0.0f, shake - shakeDrag * Time::Delta());
}

// `flag` picks which of the four flags to read. The callback runs before the read, so a handler
// that changes the flags changes the answer; an unknown entry raises no callback.
bool zAirConsoleInput::Query(std::string_view entry, bool Flags::*flag, const ButtonCallback& callback,
                             std::string_view asker) const {
    const auto index = IndexOf(entry);
    if (!index) {
        Debug::LogWarning("[zAirConsoleInput] {}(). No such input entry. Input entry was {}", asker, entry);
        return false;
    }
    callback(id);
    return inputData[*index].*flag;
}

bool zAirConsoleInput::GetButtonDown(std::string_view entry) const {
    return Query(entry, &Flags::down, OnButtonDown, "GetButton");
}

bool zAirConsoleInput::GetButton(std::string_view entry) const {
    return Query(entry, &Flags::held, OnButton, "GetButton");
}

bool zAirConsoleInput::GetButtonUp(std::string_view entry) const {
    return Query(entry, &Flags::up, OnButtonUp, "GetButton");
}

bool zAirConsoleInput::GetButtonDouble(std::string_view entry) const {
    return Query(entry, &Flags::doubled, OnButtonDouble, "GetButtonDouble");
}

bool zAirConsoleInput::GetShake() const { return inputData[kShakeEntry].down; }

void zAirConsoleInput::AllowShake(bool allow) {
    allowShake = allow;
    ResetShake();
}

}  // namespace palisk
