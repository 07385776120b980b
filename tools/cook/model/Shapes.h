#pragma once

#include <optional>
#include <span>

#include "cook/model/Model.h"

namespace palisk::cook {

/// A polygon, nearly flat and possibly concave, wound as a ModelTriangle is.
struct Face {
    Face(std::vector<glm::vec3> corners) : points(std::move(corners)) {}

    /// The normal, twice the area long.
    glm::vec3 AreaNormal() const;
    void Flip();
    /// Indices into `points`.
    std::vector<std::array<size_t, 3>> Triangulate() const;

    std::vector<glm::vec3> points;
    std::optional<glm::vec3> color;  // in place of the shape's
    std::vector<glm::vec4> uvs;      // both sets for each point; none: projected
};

using Shape = std::vector<Face>;
using Ring = std::vector<glm::vec3>;

Extent ExtentOf(const Shape& shape);
/// Keeps faces pointing outwards under a mirroring matrix.
void Transform(Shape& shape, const glm::mat4& matrix);

/// Joins rings of equal length into a solid, whichever way round they run.
Shape Skin(const std::vector<Ring>& rings, bool capped = true);

Shape BevelledBox(glm::vec3 size, float bevel);
/// Turns (radius, y) points about the y axis through `arc` degrees.
Shape Lathe(std::span<const glm::vec2> profile, int sides, float arc, bool capped);
/// A sphere of radius 1 made of 20 x 4^subdivisions triangles.
Shape Geosphere(int subdivisions);
/// An (x, y) outline, `depth` thick along z.
Shape Extrusion(std::vector<glm::vec2> outline, float depth, float bevel);
/// A pipe through (x, y, z, radius) points.
Shape Tube(std::span<const glm::vec4> points, int sides);

/// A cross-section of a loft along z.
struct LoftSection {
    float z, width, height, y;
    float topWidth;  // as a share of `width`
};
/// Sections are ellipses of `sides` corners, or with 0 sides rectangles with `round` (0..1) of each corner cut off.
Shape Loft(std::span<const LoftSection> sections, int sides, float round);

}  // namespace palisk::cook
