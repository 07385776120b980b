#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

/// Who drives a kart. The names build the drivers' class names.
enum class VehicleControllers { Empty, UserDefault, UserButtons, UserJoystick, UserAirConsole, AI, Finished };
REFLECT_ENUM(VehicleControllers, Empty, UserDefault, UserButtons, UserJoystick, UserAirConsole, AI, Finished);

}  // namespace palisk
