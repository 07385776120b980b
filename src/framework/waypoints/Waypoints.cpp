/*
 * Registers the manager for waypoint paths, which adds no behaviour here.
 */
#include "framework/waypoints/Waypoints.h"

namespace palisk {

REGISTER_MANAGER(Waypoints);

}  // namespace palisk
