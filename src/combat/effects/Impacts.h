// The puff and the sound where a shot lands.
#pragma once

#include "combat/damage/HitData.h"

namespace palisk {

struct ImpactData;

namespace Impacts {

/// Empty when the record names no template. Without `autoDelete` the caller returns the object to its pool.
Ref<SceneObject> Create(std::string_view impact, const HitData& hitData, bool autoDelete = true);
Ref<SceneObject> Create(const ImpactData& impactData, const HitData& hitData, bool autoDelete = true);

/// The material's name for "Dynamic"; any other name as it is.
std::string Evaluate(std::string_view impact, MaterialTypes materialType);

}  // namespace Impacts
}  // namespace palisk
