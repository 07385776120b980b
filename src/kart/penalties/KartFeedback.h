#pragma once

#include "engine/core/Component.h"

namespace palisk {

class VehicleScript;

/// How a kart shows that something has happened to it. Each does nothing for a kart that lacks the part.
namespace KartFeedback {

/// Animates and voices the figure at the wheel; the kart may be empty.
void TriggerDriver(Ref<VehicleScript> kart, std::string_view trigger);
void ShakeView(const VehicleScript& kart, float seconds, float power);
/// The impact of that name at the kart, left behind where it happened. "None" shows nothing.
void ShowImpact(const VehicleScript& kart, std::string_view impact);

}  // namespace KartFeedback
}  // namespace palisk
