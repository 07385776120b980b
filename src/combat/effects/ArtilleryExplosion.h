#pragma once

#include "engine/core/Component.h"

namespace palisk {

/// Shoots its object up on a quarter sine, so that the particles it trails stand as a column, and raises dust at its
/// foot.
class ArtilleryExplosion : public Component {
public:
    void DestroyArtilleryExplosion() { DestroyComponent(); }

private:
    void OnEnable() override { launched = false; }
    void OnFrame() override;
    void Launch();

    bool launched = false;
    float maxHeight = 0;  // metres
    float timer = 0;      // seconds
    Vec3 sourcePosition;
};

}  // namespace palisk
