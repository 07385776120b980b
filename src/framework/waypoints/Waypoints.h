#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

/// The scene's parent object for waypoint paths.
class Waypoints : public Manager<Waypoints> {};

}  // namespace palisk
