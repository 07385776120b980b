/*
 * Builds and alters shapes, which are lists of faces that each carry their own points. Most
 * builders lay out rings with equal numbers of points and hand them to one skinning step, which
 * joins neighbouring rings, drops collapsed faces and turns the whole outwards. Beveled forms do
 * this with extra rings, and pointed ones with rings that shrink to nothing. The geosphere is
 * instead split from an icosahedron, with its faces turned one by one.
 */
#include "cook/model/Shapes.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <numeric>
#include <utility>

namespace palisk::cook {

using glm::vec2, glm::vec3;

namespace {

// Twice the signed area of the triangle between the origin, a and b; positive when b lies
// anticlockwise from a.
float Cross(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }

/// Half a step round, so that a flat side lies at the bottom and four sides make an upright square.
vec2 OnCircle(int corner, int sides) {
    // With four sides the corners stand at 45, 135, 225 and 315 degrees from the bottom, running
    // anticlockwise. They lie on the unit circle, so the flat sides fall inside it.
    const float angle = glm::two_pi<float>() * (float(corner) + 0.5f) / float(sides);
    return {std::sin(angle), -std::cos(angle)};
}

// Runs anticlockwise and has eight points even with a cut of 0, where they coincide in pairs.
// Rings with and without a cut can therefore be skinned together.
std::array<vec2, 8> CutRectangle(vec2 half, float cut) {
    const vec2 in = half - cut;
    return {{{half.x, -in.y},
             {half.x, in.y},
             {in.x, half.y},
             {-in.x, half.y},
             {-half.x, in.y},
             {-half.x, -in.y},
             {-in.x, -half.y},
             {in.x, -half.y}}};
}

Ring AtDepth(std::span<const vec2> outline, float z) {
    Ring ring;
    for (const vec2 point : outline) ring.emplace_back(point, z);
    return ring;
}

/// Rings may shrink to a line or a point; what is left of a face then is a triangle or nothing.
void AddFace(Shape& shape, Ring points) {
    const auto same = [](vec3 a, vec3 b) { return glm::distance(a, b) < 1e-6f; };
    points.erase(std::unique(points.begin(), points.end(), same), points.end());
    // `unique` compares neighbours only, so the closing pair needs its own test.
    if (points.size() > 1 && same(points.front(), points.back())) points.pop_back();
    if (points.size() >= 3) shape.emplace_back(std::move(points));
}

void TurnOutwards(Shape& shape) {
    const vec3 centre = ExtentOf(shape).Centre();
    float volume = 0;
    // Adds up to six times the enclosed volume, which is negative when the faces look inwards. All
    // faces are flipped together, so they must already be wound consistently. Measuring from the
    // centre matters for open shapes, whose sum depends on the origin.
    for (const Face& face : shape) volume += glm::dot(face.points[0] - centre, face.AreaNormal());
    if (volume < 0) std::ranges::for_each(shape, &Face::Flip);
}

/// Moves every edge of an anticlockwise outline inwards by `distance`.
std::vector<vec2> Inset(const std::vector<vec2>& outline, float distance) {
    constexpr float kSharpestMitre = 0.35f;
    const size_t count = outline.size();
    std::vector<vec2> inset;
    for (size_t i = 0; i < count; ++i) {
        const vec2 before = glm::normalize(outline[i] - outline[(i + count - 1) % count]);
        const vec2 after = glm::normalize(outline[(i + 1) % count] - outline[i]);
        // Stretches the bisector so that both edges move by the full distance: 1 for a straight
        // run, the square root of 2 at a right angle. The lower limit keeps sharp corners from
        // shooting far out. Repeated points must be gone by now, as an edge without length has no
        // direction.
        const vec2 along = (before + after) / std::max(1 + glm::dot(before, after), kSharpestMitre);
        inset.push_back(outline[i] + vec2(-along.y, along.x) * distance);
    }
    return inset;
}

}  // namespace

// Its length is twice the area. In a concave face the triangles that lie outside count negatively,
// so the sum still holds.
vec3 Face::AreaNormal() const {
    vec3 sum(0);
    for (size_t i = 2; i < points.size(); ++i) sum += glm::cross(points[i - 1] - points[0], points[i] - points[0]);
    return sum;
}

void Face::Flip() {
    std::ranges::reverse(points);
    // Keeps each texture coordinate with its point.
    std::ranges::reverse(uvs);
}

// Ear clipping.
std::vector<std::array<size_t, 3>> Face::Triangulate() const {
    const vec3 normal = AreaNormal();
    // Positive where a, b and c turn the same way as the whole face, whichever way that looks.
    const auto turn = [&](size_t a, size_t b, size_t c) {
        return glm::dot(glm::cross(points[b] - points[a], points[c] - points[a]), normal);
    };
    std::vector<size_t> left(points.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<std::array<size_t, 3>> triangles;
    for (size_t at = 0, misses = 0; left.size() >= 3; at = (at + 1) % left.size()) {
        const size_t middle = (at + 1) % left.size();
        const size_t a = left[at], b = left[middle], c = left[(at + 2) % left.size()];
        // An ear is a convex corner whose triangle holds no other remaining point; points on its
        // edges count as inside.
        const bool isEar =
            turn(a, b, c) > 0 && std::ranges::none_of(left, [&](size_t p) {
                return p != a && p != b && p != c && turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
            });
        // An outline that crosses itself runs out of ears; it is then cut anywhere.
        if (!isEar && ++misses <= left.size()) continue;
        // Each cut removes one point, so n points give n - 2 triangles. They hold indices into
        // `points`.
        triangles.push_back({a, b, c});
        left.erase(left.begin() + ptrdiff_t(middle));
        misses = 0;
    }
    return triangles;
}

Extent ExtentOf(const Shape& shape) {
    Extent extent;
    for (const Face& face : shape) {
        for (const vec3 point : face.points) extent.Add(point);
    }
    return extent;
}

void Transform(Shape& shape, const glm::mat4& matrix) {
    // A mirroring reverses the winding, and the flip restores the side that each face looks to.
    const bool mirrors = glm::determinant(glm::mat3(matrix)) < 0;
    for (Face& face : shape) {
        for (vec3& point : face.points) point = matrix * glm::vec4(point, 1);
        if (mirrors) face.Flip();
    }
}

// All rings need the same number of points, since they are joined index by index.
Shape Skin(const std::vector<Ring>& rings, bool capped) {
    Shape shape;
    for (size_t r = 1; r < rings.size(); ++r) {
        const Ring &from = rings[r - 1], &to = rings[r];
        for (size_t i = 0; i < from.size(); ++i) {
            const size_t next = (i + 1) % from.size();
            AddFace(shape, {from[i], from[next], to[next], to[i]});
        }
    }
    if (capped) {
        // Reversed, so that this cap is wound consistently with the walls and the other cap.
        AddFace(shape, Ring(rings.front().rbegin(), rings.front().rend()));
        AddFace(shape, rings.back());
    }
    TurnOutwards(shape);
    return shape;
}

Shape BevelledBox(vec3 size, float bevel) {
    constexpr float kWidestBevel = 0.7f;  // of the smallest half size
    const vec3 half = glm::abs(size) / 2.0f;
    // A box of 2 by 2 by 0.2 has a smallest half size of 0.1, so its bevel is at most 0.07 and the
    // rings stay in order.
    bevel = std::min(bevel, kWidestBevel * std::min({half.x, half.y, half.z}));
    // Corners of `end` are double points that open into the cut corners of `waist`. A bevelled box
    // thus has 26 faces: 6 sides, 12 edges and 8 corner triangles.
    const auto end = CutRectangle(vec2(half) - bevel, 0), waist = CutRectangle(half, bevel);
    if (bevel <= 0) return Skin({AtDepth(end, -half.z), AtDepth(end, half.z)});
    return Skin(
        {AtDepth(end, -half.z), AtDepth(waist, bevel - half.z), AtDepth(waist, half.z - bevel), AtDepth(end, half.z)});
}

Shape Lathe(std::span<const vec2> profile, int sides, float arc, bool capped) {
    std::vector<Ring> rings;
    if (arc >= 360) {
        // Each point of the profile becomes a level ring, with x as its radius and y as its
        // height.
        for (const vec2 point : profile) {
            Ring& ring = rings.emplace_back();
            for (int i = 0; i < sides; ++i) {
                const vec2 out = OnCircle(i, sides) * point.x;
                ring.emplace_back(out.x, point.y, out.y);
            }
        }
        // A closed profile, as of a torus or a hollow cylinder, has no ends to cap.
        return Skin(rings, capped && profile.front() != profile.back());
    }
    // A slice, centred on +z: here the profile is the ring, and the caps are the two cut faces.
    std::vector<vec2> outline(profile.begin(), profile.end());
    // An open profile is closed through the axis, so a slice is solid to the middle.
    if (profile.front() != profile.back())
        outline.insert(outline.end(), {{0, profile.back().y}, {0, profile.front().y}});
    // A slice has one ring more than its steps, as its ends do not meet: 90 degrees in 10 sides
    // runs from -45 to 45 in steps of 9.
    for (int i = 0; i <= sides; ++i) {
        const float angle = glm::radians(arc) * (float(i) / float(sides) - 0.5f);
        Ring& ring = rings.emplace_back();
        for (const vec2 point : outline)
            ring.emplace_back(point.x * std::sin(angle), point.y, point.x * std::cos(angle));
    }
    return Skin(rings, capped);
}

Shape Geosphere(int subdivisions) {
    // An icosahedron is two poles and two rings of five, half a step apart.
    const auto corner = [](int i) {
        // A radius of 2 at a height of 1 gives the latitude of an icosahedron's rings. The indices
        // wrap after 10, so corners 10 and 11 are exactly 0 and 1.
        const vec2 out = OnCircle(i % 10, 10) * 2.0f;
        return glm::normalize(vec3(out.x, i % 2 ? -1 : 1, out.y));
    };
    Shape shape;
    for (int i = 0; i < 10; ++i) {
        shape.push_back(Ring{corner(i), corner(i + 1), corner(i + 2)});
        shape.push_back(Ring{corner(i), corner(i + 2), vec3(0, i % 2 ? -1 : 1, 0)});
    }
    for (Face& face : shape) {
        // The winding alternates round the band, so each face is checked by itself. Any point on
        // it will do as the outward direction, because the solid is convex about the origin.
        if (glm::dot(face.AreaNormal(), face.points[0]) < 0) face.Flip();
    }
    for (int level = 0; level < subdivisions; ++level) {
        // The old faces are taken out first, so the loop does not run over the list it refills.
        for (const Face& face : std::exchange(shape, {})) {
            const vec3 a = face.points[0], b = face.points[1], c = face.points[2];
            // Midpoints are pushed out to the unit sphere. Neighbouring faces get exactly the same
            // one, as the order of a sum of two does not change it, and Rock relies on equal
            // corners.
            const vec3 ab = glm::normalize(a + b), bc = glm::normalize(b + c), ca = glm::normalize(c + a);
            shape.insert(shape.end(), {Ring{a, ab, ca}, Ring{b, bc, ab}, Ring{c, ca, bc}, Ring{ab, bc, ca}});
        }
    }
    return shape;
}

Shape Extrusion(std::vector<vec2> outline, float depth, float bevel) {
    // Inset normalizes the edges, so repeated points have to go, including a last one that closes
    // the outline.
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]);
    // Inset moves to the left of each edge, which is inwards only on an anticlockwise outline.
    if (area < 0) std::ranges::reverse(outline);

    const float half = depth / 2;
    bevel = std::min(bevel, 0.7f * half);
    if (bevel <= 0) return Skin({AtDepth(outline, -half), AtDepth(outline, half)});
    const std::vector<vec2> end = Inset(outline, bevel);
    return Skin(
        {AtDepth(end, -half), AtDepth(outline, bevel - half), AtDepth(outline, half - bevel), AtDepth(end, half)});
}

Shape Tube(std::span<const glm::vec4> points, int sides) {
    const auto direction = [&](size_t segment) {
        // The last point has no segment after it and uses the one before. There must be at least
        // two points.
        segment = std::min(segment, points.size() - 2);
        return glm::normalize(vec3(points[segment + 1] - points[segment]));
    };
    std::vector<Ring> rings;
    // A path that sets off almost straight up or down starts from z, because the cross product
    // with y would nearly vanish.
    vec3 up = std::abs(direction(0).y) < 0.99f ? vec3(0, 1, 0) : vec3(0, 0, 1);
    for (size_t i = 0; i < points.size(); ++i) {
        // The mean of the directions before and after, so that a ring at a bend stands midway
        // between the two segments.
        const vec3 forward = glm::normalize(direction(i) + direction(i > 0 ? i - 1 : 0));
        const vec3 right = glm::normalize(glm::cross(up, forward));
        up = glm::cross(forward, right);  // carried along, so that the pipe does not twist
        Ring& ring = rings.emplace_back();
        for (int corner = 0; corner < sides; ++corner) {
            const vec2 out = OnCircle(corner, sides) * points[i].w;
            ring.push_back(vec3(points[i]) + right * out.x + up * out.y);
        }
    }
    return Skin(rings);
}

Shape Loft(std::span<const LoftSection> sections, int sides, float round) {
    std::vector<Ring> rings;
    for (const LoftSection& section : sections) {
        const vec2 half = vec2(section.width, section.height) / 2.0f;
        std::vector<vec2> outline;
        for (int i = 0; i < sides; ++i) outline.push_back(OnCircle(i, sides) * half);
        // `round` is a share of the smaller half size: a section of 2 by 1 with 0.4 loses 0.2 at
        // each corner.
        if (sides == 0) std::ranges::copy(CutRectangle(half, round * std::min(half.x, half.y)), back_inserter(outline));
        for (vec2& point : outline) {
            // The width changes evenly from the bottom to the top: a `topWidth` of 0.5 gives 0.75
            // at mid-height. A section without height is left as it is, since it would divide by
            // zero.
            if (half.y > 0) point.x *= glm::mix(1.0f, section.topWidth, (point.y + half.y) / section.height);
            // Moved only after the widths are set, as those are measured from the section's own
            // middle.
            point.y += section.y;
        }
        rings.push_back(AtDepth(outline, section.z));
    }
    return Skin(rings);
}

}  // namespace palisk::cook
