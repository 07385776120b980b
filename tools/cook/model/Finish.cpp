/*
 * Turns the faces of a shape into triangles whose corners carry normals, colours and texture
 * coordinates. When smoothing is on, a first pass gathers face normals by the place of their
 * corners; the second pass averages those that agree and emits the triangles. Faces with almost no
 * area are left out of both.
 */
#include "cook/model/Finish.h"

#include <unordered_map>

#include "cook/model/Noise.h"

namespace palisk::cook {

using glm::vec3;

namespace {

constexpr float kUpward = 0.7f;  // least normal.y of a face that takes the top colour
constexpr float kLeastArea = 1e-12f;

uint64_t PlaceKey(vec3 point) { return Dice(point, 0).Bits(); }

// Drops the axis the normal leans on most: a wall facing z gets x and y, one facing x gets z and
// y. Ties favour y.
glm::vec2 Project(vec3 point, vec3 normal) {
    const vec3 weight = glm::abs(normal);
    if (weight.y >= weight.x && weight.y >= weight.z) return {point.x, point.z};
    return {weight.x > weight.z ? point.z : point.x, point.y};
}

}  // namespace

ModelPiece Finish(const Shape& shape, const Style& style, uint64_t seed) {
    ModelPiece piece{
        {}, style.material, ExtentOf(shape), style.material != "Materials/Emissive" && style.alpha == 1, style.exact};

    std::unordered_map<uint64_t, std::vector<vec3>> normalsAt;
    for (const Face& face : shape) {
        const vec3 normal = face.AreaNormal();
        if (style.smooth <= 0 || glm::length(normal) < kLeastArea) continue;
        // Normalised first, so a large face weighs no more than a small one.
        for (const vec3 point : face.points) normalsAt[PlaceKey(point)].push_back(glm::normalize(normal));
    }
    // At 30 degrees the least dot product is about 0.87: a neighbour turned by 20 (0.94) joins in,
    // one at 90 (0) does not. Comparing with the corner's own face lets a hard edge keep two
    // normals at one place.
    const auto smoothed = [&, leastAgreement = std::cos(glm::radians(style.smooth))](vec3 point, vec3 normal) {
        vec3 sum(0);
        for (const vec3 other : normalsAt[PlaceKey(point)]) {
            if (glm::dot(other, normal) >= leastAgreement) sum += other;
        }
        return glm::length(sum) > 0 ? glm::normalize(sum) : normal;
    };

    // One draw is made per face that is kept, in order, so the same shape and seed give the same
    // brightness.
    Dice dice(seed);
    for (const Face& face : shape) {
        if (glm::length(face.AreaNormal()) < kLeastArea) continue;
        const vec3 normal = glm::normalize(face.AreaNormal());
        const float brightness = 1 + dice.Between(-style.vary, style.vary);
        // The top colour beats the face's own, which beats the style's fade and colour. A normal.y
        // of 0.7 is a tilt of about 45 degrees.
        const std::optional<vec3> flatColor = style.topColor && normal.y > kUpward ? style.topColor : face.color;
        std::vector<ModelVertex> corners;
        for (size_t i = 0; i < face.points.size(); ++i) {
            const vec3 point = face.points[i];
            // Runs from 0 at the foot to 1 at the top; the lower bound keeps a flat shape from
            // dividing by zero.
            const float height = (point.y - piece.extent.low.y) / std::max(piece.extent.Size().y, 1e-6f);
            const vec3 color =
                flatColor.value_or(style.fade ? glm::mix(style.color, *style.fade, height) : style.color);
            // The first two numbers are the picture's coordinates, the last two the light map's;
            // projected faces get zeros there.
            const glm::vec4 uvs = face.uvs.empty() ? glm::vec4(Project(point, normal), 0, 0) : face.uvs[i];
            corners.push_back({point, style.smooth > 0 ? smoothed(point, normal) : normal,
                               glm::clamp(glm::vec4(color * brightness, style.alpha), 0.0f, 1.0f), glm::vec2(uvs),
                               glm::vec2(uvs.z, uvs.w)});
        }
        for (const auto [a, b, c] : face.Triangulate()) piece.triangles.push_back({corners[a], corners[b], corners[c]});
    }
    return piece;
}

}  // namespace palisk::cook
