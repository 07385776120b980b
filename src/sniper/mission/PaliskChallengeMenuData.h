#pragma once

#include "sniper/mission/PaliskChallengeData.h"

namespace palisk {

/// The challenge of the menu scene: the title menu or, after a won mission, the carousel.
class PaliskChallengeMenuData : public PaliskChallengeData {
public:
    Ref<CameraScript> cameraScript;

    void Initialize() override;
    void Start() override;
    /// Looks through the scene object of that name.
    void SetCamera(std::string_view aCameraName);
};

}  // namespace palisk
