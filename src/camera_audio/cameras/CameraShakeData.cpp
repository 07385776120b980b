/*
 * Turns one jolt into a camera offset: the constructor settles direction and power, then each
 * `Step` uses up the delay before it plays a cosine swing that shrinks to nothing as the duration
 * runs out.
 */
#include "camera_audio/cameras/CameraShakeData.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/debug/Debug.h"

namespace palisk {

CameraShakeData::CameraShakeData(Vec3 aPosition, float aDelay, float aDuration, Vec3 aDirection, float aPower,
                                 Vec3 aCameraPosition)
    : delay(aDelay),
      duration(aDuration),
      sourceDuration(aDuration),
      position(aPosition),
      direction(aDirection),
      power(aPower) {
    if (aDirection != kZero) return;
    direction = Normalized(aCameraPosition - aPosition);
    distance = Distance(aCameraPosition, aPosition);
    // With `aPower` 10 and the camera 4 metres away the power becomes 0.6; from 10 metres on it is
    // 0.
    power = aPower > 0 ? std::max(0.0f, 1 - distance / aPower) : 0;
}

Vec3 CameraShakeData::Step(float deltaTime, Wave wave) {
    if (delay > 0) {
        Time::CountDown(delay, deltaTime);
        return kZero;
    }
    Time::CountDown(duration, deltaTime);
    percentage = sourceDuration > 0 ? 1 - duration / sourceDuration : 1;
    const float halfWaves = wave == Wave::ByPower ? power : sourceDuration;
    // At a power of 2, half-way through, this gives cos(pi) * 0.5 = -0.5, a swing against
    // `direction`; the second factor brings the offset to zero at the end.
    const float swing = std::cos(kPi * percentage * halfWaves) * (1 - percentage);
    return (direction + Random::InUnitSphere() * Time::Scale()) * (power * swing);
}

void CameraShakeData::ToString() const { Debug::Log("{} - {} - {}", percentage, power, distance); }

}  // namespace palisk
