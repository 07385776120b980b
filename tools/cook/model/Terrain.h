#pragma once

#include "cook/model/Interpreter.h"

namespace palisk::cook {

/// The `terrain` command: a grid of facets that the lines under it raise, level and paint, in their order.
void BuildTerrain(Interpreter& interpreter, Arguments& arguments);

/// Reads a zone's size: one number is a circle's radius, two are a rectangle's width and depth.
Zone ZoneOf(glm::vec2 centre, const Value& size);

/// Reads `from=` and `to=`: metres along a path, all of it by default.
glm::vec2 StretchOf(const Path& path, Arguments& arguments);

}  // namespace palisk::cook
