/*
 * Rewrites z-up settings in place for y-up use; run it once for each record, as a second call
 * would swap the axes back.
 */
#include "camera_audio/cameras/modes/CameraCarData.h"

namespace palisk {

void CameraCarData::Convert() {
    std::swap(position.y, position.z);
    // An x angle of 80 becomes 10.
    rotation = {90 - rotation.x, rotation.z, rotation.y};
    intSpeed *= 0.01f;
}

void CameraCarRaceData::Convert() {
    std::swap(airborneOffset.y, airborneOffset.z);
    yaw = -yaw;
    shakePerSecond = sourceShakePerSecond = 1.0f / 30;
}

}  // namespace palisk
