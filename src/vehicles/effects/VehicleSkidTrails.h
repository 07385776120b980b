#pragma once

#include "engine/core/Curve.h"
#include "vehicles/effects/Skidmarks.h"

namespace palisk {

class HoverVehicleScript;

/// Lays a car's skid marks: one strip for each marked wheel, kept under the effects manager.
class VehicleSkidTrails {
public:
    static constexpr float kForcedTime = 0.7f;  // seconds

    Ref<SceneObject> skidmarkParent;
    Skidmarks::Types skidMarkType = Skidmarks::Types::Default;

    void Build(const HoverVehicleScript& car, bool rearWheelsOnly);
    void Update(const HoverVehicleScript& car, bool drift);
    void Force(Skidmarks::Types type);
    void EndTrails();
    void Destroy();

private:
    struct Strip {
        std::size_t wheel = 0;
        Ref<Skidmarks> marks;
        int lastIndex = Skidmarks::kNoTrail;
    };

    std::vector<Strip> strips;
    float forcedSkidMarksDuration = 0;  // seconds left
    Curve forcedCurveData;              // intensity over the share that is left
};

}  // namespace palisk
