/*
 * Scales random whole numbers to fractions, and rounds x and z to grid cells, ignoring height.
 */
#include "framework/utils/Numbers.h"

#include "engine/core/Random.h"

namespace palisk::Utils {

float RandomPercentage() { return float(Random::Range(0, 101)) * 0.01f; }

Grid GetGrid(Vec3 position) { return {int(std::lround(position.x)), int(std::lround(position.z))}; }

}  // namespace palisk::Utils
