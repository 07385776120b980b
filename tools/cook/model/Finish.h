#pragma once

#include <cstdint>

#include "cook/model/Shapes.h"

namespace palisk::cook {

/// How shapes look. A statement's style holds for everything under it.
struct Style {
    glm::vec3 color{0.8f};
    std::optional<glm::vec3> fade;      // the colour at the top of the shape, blended from `color` at its foot
    std::optional<glm::vec3> topColor;  // for faces that look up: snow, moss, a roof
    float alpha = 1;
    float vary = 0;      // each face is lighter or darker by up to this share
    float bevel = 0;     // metres
    float smooth = 0;    // degrees; faces that meet at less share their normals
    int sides = 0;       // of round shapes; 0 leaves it to the shape
    bool solid = false;  // counts as ground
    bool exact = false;  // never simplified
    std::string material = "Materials/Default";
};

/// Gives a shape, already in the model's frame, its normals, colours and texture coordinates.
ModelPiece Finish(const Shape& shape, const Style& style, uint64_t seed);

}  // namespace palisk::cook
