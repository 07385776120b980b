#pragma once

#include "engine/core/Component.h"
#include "vehicles/data/VehiclePenaltyData.h"

namespace palisk {

/// Base of the hit reactions: added to a kart's root object, one takes the kart over for a moment and removes itself.
class VehiclePenaltyScript : public Component {
public:
    VehiclePenaltyData penaltyData;
};

}  // namespace palisk
