/*
 * Darkens vertices according to how much nearby geometry covers the sky above them. The triangles
 * of the visible, shaded pieces go into a tree of boxes, and corners that match are merged into
 * probes. Rays cast from each probe through the tree give a cover, which is written back as light.
 * Probes point straight at the model's vertices, so the triangle lists must not grow or move until
 * the bake is done.
 */
#include "cook/model/Occlusion.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "cook/model/Noise.h"

namespace palisk::cook {

using glm::vec3;

namespace {

constexpr float kReachShare = 0.2f;  // of the model's diagonal
constexpr float kLongestReach = 5;   // metres
// The budget is shared out over the probes: 50,000 probes get 30 rays each, 1,000 stop at 64, and
// a million still get 8.
constexpr size_t kRayBudget = 1'500'000, kFewestRays = 8, kMostRays = 64;

/// A bounding volume hierarchy over triangles.
class Occluders {
public:
    struct Hit {
        float distance;
        bool fromInside;
    };

    void Add(vec3 a, vec3 b, vec3 c) { triangles.push_back({a, b - a, c - a}); }

    // Call it after the last Add and before the first Cast, and with at least one triangle,
    // because an empty root would read as a branch. BakeOcclusion returns early when it has no
    // probes.
    void Build() {
        nodes.resize(1);
        Split(0, 0, triangles.size());
    }

    std::optional<Hit> Cast(vec3 origin, vec3 direction, float reach) const {
        const vec3 inverse = 1.0f / direction;
        std::optional<Hit> nearest;
        // Each level leaves at most one more box waiting. Halving a million triangles down to
        // leaves takes about 18 levels, far fewer than 64.
        std::array<size_t, 64> stack;
        stack[0] = 0;
        for (size_t depth = 1; depth > 0;) {
            const Node& node = nodes[stack[--depth]];
            const vec3 a = (node.extent.low - origin) * inverse, b = (node.extent.high - origin) * inverse;
            const vec3 in = glm::min(a, b), out = glm::max(a, b);
            // The ray misses the box if it enters on one axis after it has left on another, or
            // enters beyond reach.
            if (std::max(std::max(in.x, in.y), std::max(in.z, 0.0f)) >
                std::min(std::min(out.x, out.y), std::min(out.z, reach)))
                continue;
            // A count of 0 marks a branch, and the loop over triangles below then has nothing to
            // do.
            if (node.count == 0) {
                stack[depth++] = node.first;
                stack[depth++] = node.first + 1;
            }
            for (size_t i = node.first; i < node.first + node.count; ++i) {
                const auto hit = Intersect(triangles[i], origin, direction);
                // Shortening the reach at a hit lets later boxes that lie farther away be skipped.
                if (hit && hit->distance < reach) nearest = hit, reach = hit->distance;
            }
        }
        return nearest;
    }

private:
    struct Triangle {
        vec3 corner, edge1, edge2;
    };
    struct Node {
        Extent extent;
        size_t first = 0;  // triangle of a leaf, or child of a branch
        size_t count = 0;
    };

    // Moeller and Trumbore's test.
    static std::optional<Hit> Intersect(const Triangle& triangle, vec3 origin, vec3 direction) {
        const vec3 p = glm::cross(direction, triangle.edge2), offset = origin - triangle.corner;
        const float determinant = glm::dot(triangle.edge1, p), u = glm::dot(offset, p) / determinant;
        // Written as a negation so that NaN fails too, which is what 0 / 0 gives for a ray
        // parallel to the triangle.
        if (!(u >= 0 && u <= 1)) return std::nullopt;
        const vec3 q = glm::cross(offset, triangle.edge1);
        const float v = glm::dot(direction, q) / determinant, distance = glm::dot(triangle.edge2, q) / determinant;
        if (v < 0 || u + v > 1 || distance <= 0) return std::nullopt;
        // A negative determinant means that the ray runs the same way as the face's normal, so it
        // meets the back of the face from inside the shape.
        return Hit{distance, determinant < 0};
    }

    void Split(size_t index, size_t first, size_t count) {
        constexpr size_t kLeafSize = 4;
        const auto centre = [](const Triangle& t) { return t.corner + (t.edge1 + t.edge2) / 3.0f; };
        const auto begin = triangles.begin() + ptrdiff_t(first), end = begin + ptrdiff_t(count);
        Extent extent, centres;
        for (auto t = begin; t != end; ++t) {
            for (const vec3 point : {t->corner, t->corner + t->edge1, t->corner + t->edge2}) extent.Add(point);
            centres.Add(centre(*t));
        }
        // Nodes are reached by index and not by reference, because the resize below can move them.
        nodes[index] = {extent, first, count};
        if (count <= kLeafSize) return;

        const vec3 size = centres.Size();
        const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
        // Puts the median in place and reorders nothing outside this node's range. Splitting by
        // count ends even when all centres coincide: 9 triangles become 4 and 5, and the 5 become
        // 2 and 3.
        std::ranges::nth_element(begin, begin + ptrdiff_t(count / 2), end, {},
                                 [&](const Triangle& t) { return centre(t)[axis]; });
        const size_t children = nodes.size();
        // The two children lie side by side, so the index of the first is enough.
        nodes[index] = {extent, children, 0};
        nodes.resize(children + 2);
        Split(children, first, count / 2);
        Split(children + 1, first + count / 2, count - count / 2);
    }

    std::vector<Triangle> triangles;
    std::vector<Node> nodes;
};

/// One measurement, shared by the corners of a piece that have the same place and normal.
struct Probe {
    vec3 position{}, normal{};
    vec3 inwards{};  // the sum of the ways to the middles of its triangles
    std::vector<ModelVertex*> vertices;
};

void AddProbes(ModelPiece& piece, std::vector<Probe>& probes) {
    // Starts empty for each piece, so corners of different pieces do not share a probe even where
    // they touch.
    std::unordered_map<uint64_t, size_t> known;
    for (ModelTriangle& triangle : piece.triangles) {
        const vec3 middle = (triangle[0].position + triangle[1].position + triangle[2].position) / 3.0f;
        for (ModelVertex& vertex : triangle) {
            const uint64_t key = Dice(vertex.position, Dice(vertex.normal, 0).Bits()).Bits();
            const auto [entry, isNew] = known.emplace(key, probes.size());
            if (isNew) probes.push_back({vertex.position, vertex.normal, vec3(0), {}});
            probes[entry->second].inwards += middle - vertex.position;
            probes[entry->second].vertices.push_back(&vertex);
        }
    }
}

/// A cosine-weighted spiral about +z that stays off the horizon, where a facet's neighbours would catch it.
std::vector<vec3> SkyDirections(size_t count) {
    constexpr float kGoldenAngle = 2.3999632f;
    std::vector<vec3> directions;
    for (float i = 0; i < float(count); ++i) {
        // The square root spreads the points evenly over a disc, and lifting them onto the dome
        // gives the cosine weighting, so Cover can take a plain average. The 0.96 keeps z at 0.28
        // or more, about 16 degrees above the face.
        const float out = 0.96f * std::sqrt((i + 0.5f) / float(count));
        directions.emplace_back(out * std::cos(i * kGoldenAngle), out * std::sin(i * kGoldenAngle),
                                std::sqrt(1 - out * out));
    }
    return directions;
}

float Cover(const Probe& probe, const Occluders& occluders, const std::vector<vec3>& sky, float reach, bool floor) {
    constexpr float kBuriedCover = 0.6f;
    // Corners are often sunk into a neighbouring shape, so the measurement is taken a little way into the face.
    vec3 shift = 0.4f * probe.inwards / float(probe.vertices.size());
    // With a reach of 5 metres the shift stops at 0.75, and the lift along the normal is 0.05,
    // which keeps rays from hitting the face they start on.
    if (glm::length(shift) > 0.15f * reach) shift = glm::normalize(shift) * 0.15f * reach;
    const vec3 origin = probe.position + shift + probe.normal * (0.01f * reach);
    // The helper axis changes for normals that are nearly vertical, where a cross product with the
    // y axis would come close to zero.
    const vec3 tangent =
        glm::normalize(glm::cross(probe.normal, std::abs(probe.normal.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0)));
    const glm::mat3 frame(tangent, glm::cross(probe.normal, tangent), probe.normal);

    float cover = 0;
    for (const vec3 local : sky) {
        const vec3 direction = frame * local;
        // The distance along the ray to y = 0: from a height of 1 with a direction of -0.5 it is
        // 2. A start below the floor gives 0, which counts as full cover.
        const float open = floor && direction.y < 0 ? glm::clamp(-origin.y / direction.y, 0.0f, reach) : reach;
        const Occluders::Hit hit = occluders.Cast(origin, direction, open).value_or(Occluders::Hit{open, false});
        // A hit at half the reach covers 0.75, and a ray that meets nothing within reach covers 0.
        // Hits from inside get a fixed share, however near they are.
        cover += hit.fromInside ? kBuriedCover : 1 - (hit.distance / reach) * (hit.distance / reach);
    }
    return cover / float(sky.size());
}

}  // namespace

void BakeOcclusion(Model& model) {
    const OcclusionSettings& settings = model.occlusion;
    // Leaves the light of the vertices as it was.
    if (settings.strength <= 0) return;
    Occluders occluders;
    std::vector<Probe> probes;
    Extent extent;
    for (ModelNode& node : model.nodes) {
        for (ModelPiece& piece : node.pieces) {
            // Skipped pieces neither receive nor cast occlusion, and they do not count towards the
            // size that sets the reach.
            if (!piece.shaded || node.traits.hidden || node.traits.inactive) continue;
            for (const auto& [a, b, c] : piece.triangles) occluders.Add(a.position, b.position, c.position);
            AddProbes(piece, probes);
            extent.Add(piece.extent.low);
            extent.Add(piece.extent.high);
        }
    }
    if (probes.empty()) return;
    occluders.Build();

    // A diagonal of 10 metres gives a reach of 2, and from 25 metres on it stays at 5.
    const float reach =
        settings.reach > 0 ? settings.reach : std::min(kReachShare * glm::length(extent.Size()), kLongestReach);
    const std::vector<vec3> sky = SkyDirections(std::clamp(kRayBudget / probes.size(), kFewestRays, kMostRays));
    for (const Probe& probe : probes) {
        const float light = 1 - settings.strength * Cover(probe, occluders, sky, reach, settings.floor);
        // Corners that share a probe get the same light, so no seam shows between their triangles.
        // Strength 0.7 with a cover of 0.5 leaves 0.65.
        for (ModelVertex* vertex : probe.vertices) vertex->light = light;
    }
}

}  // namespace palisk::cook
