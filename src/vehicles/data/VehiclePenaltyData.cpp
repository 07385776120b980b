/*
 * Plays a curve against a countdown that rearms itself at the end, so Start can be called again.
 */
#include "vehicles/data/VehiclePenaltyData.h"

#include "engine/core/Time.h"
#include "framework/database/GameDataBase.h"

namespace palisk {

REGISTER_DATA_LIST(VehiclePenaltyData, vehiclePenaltyData);

void VehiclePenaltyData::Initialize() {
    sourceDuration = duration;
    sourceStartValue = startvalue;
}

bool VehiclePenaltyData::Update() {
    if (!enabled) return false;
    Time::CountDown(duration);
    // With 0.5 of 2 seconds left the curve is read at 0.75. The last frame leaves currentValue at
    // the curve's end and returns false.
    currentValue = curve.Evaluate(InverseLerp(sourceDuration, 0, duration)) * startvalue;
    if (duration == 0) Reset();
    return enabled;
}

void VehiclePenaltyData::Reset() {
    enabled = false;
    duration = sourceDuration;
}

}  // namespace palisk
