/*
 * Builds the ground for a `terrain` statement. A jittered grid of points is laid out around the
 * frame's position, then the body's steps run in order, each reading the heights the last one
 * left. The first `paint` turns the points into triangles, and from then on the shape is frozen
 * and just colours change. `meet` also records the points close under a path. At the end the
 * triangles that touch those points are emitted apart from the others, with the style's `exact`
 * set.
 */
#include "cook/model/Terrain.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace palisk::cook {

using glm::vec2, glm::vec3;

namespace {

constexpr int kMostPoints = 250'000;
constexpr float kJitter = 0.28f;  // of a cell; hides the grid

// Heights lie along y, so the map is the x-z plane and a vec2's y holds a z.
vec2 OnMap(vec3 point) { return {point.x, point.z}; }

/// Each time that a path comes within `reach` of a place, the point where it is nearest.
std::vector<Path::Nearness> Passes(const std::vector<Path::Station>& stations, bool wraps, vec2 place, float reach) {
    // Stations bound segments, so there is one segment fewer. At least two stations are needed, as
    // beside(0) reads the second at once.
    const size_t count = stations.size() - 1;
    const auto beside = [&](size_t i) { return Path::Beside(stations[i], stations[i + 1], place); };
    const Path::Nearness beyond{reach, 0, 0};
    std::vector<Path::Nearness> passes;
    // On a loop the last segment precedes the first, so the seam is no false end. On an open path
    // `beyond` stands past both ends, which lets an end segment be the nearest.
    Path::Nearness before = wraps ? beside(count - 1) : beyond, here = beside(0);
    for (size_t i = 1; i <= count; ++i) {
        const Path::Nearness after = i < count || wraps ? beside(i % count) : beyond;
        // One comparison takes equals and the other doesn't, so neighbours that tie, as at a
        // shared station, count once. Gaps of 5, 2, 2, 4 give one pass, from the second 2.
        if (here.gap < reach && here.gap <= before.gap && here.gap < after.gap) passes.push_back(here);
        before = here;
        here = after;
    }
    return passes;
}

class Terrain {
public:
    // Takes just the frame's translation, which goes into the points themselves.
    Terrain(Interpreter& interpreter, vec2 mapSize, float cellSize)
        : in(interpreter), centre(in.context.frame[3]), size(mapSize), cell(cellSize), cells(glm::ceil(size / cell)) {
        // Written as a negation so that NaN is refused too.
        if (!(cell > 0 && size.x > 0 && size.y > 0 && size.x / cell * size.y / cell <= kMostPoints)) {
            throw ScriptError(fmt::format("a terrain has from 1 to {} cells", kMostPoints));
        }
        for (int z = 0; z <= cells.y; ++z) {
            for (int x = 0; x <= cells.x; ++x) {
                // A border point may slide along its edge but not off it, so the map keeps
                // straight sides and fixed corners.
                const vec2 inner(x > 0 && x<cells.x, z> 0 && z < cells.y);
                const vec2 place = vec2(x, z) + inner * kJitter * vec2(Dice(vec3(x, 0, z), 0).InCube());
                // Dividing by the whole number of cells makes the grid fit the map exactly: a side
                // of 10 with cell 3 gets 4 cells of 2.5.
                const vec2 offset = (place / vec2(cells) - 0.5f) * size;
                points.push_back(centre + vec3(offset.x, 0, offset.y));
            }
        }
    }

    void Apply(Arguments& a) {
        static const std::map<std::string, void (Terrain::*)(Arguments&)> kSteps = {
            {"relief", &Terrain::Relief}, {"hill", &Terrain::Hill},       {"rim", &Terrain::Rim},
            {"raise", &Terrain::Raise},   {"terrace", &Terrain::Terrace}, {"pad", &Terrain::Pad},
            {"meet", &Terrain::Meet},     {"paint", &Terrain::Paint}};
        const auto step = kSteps.find(a.statement.command);
        if (step == kSteps.end()) throw ScriptError(fmt::format("a terrain has no step '{}'", a.statement.command));
        // Faces hold copies of the points, so a later change of height would not reach them.
        if (!faces.empty() && step->first != "paint") throw ScriptError("shape the terrain before painting it");
        (this->*step->second)(a);
        // Has to follow the step, since the step is what reads the arguments.
        a.CheckAllRead();
    }

    Shape& Faces() {
        if (!faces.empty()) return faces;
        const auto at = [&](int x, int z) { return points[size_t(z * (cells.x + 1) + x)]; };
        for (int z = 0; z < cells.y; ++z) {
            for (int x = 0; x < cells.x; ++x) {
                const vec3 a = at(x, z), b = at(x, z + 1), c = at(x + 1, z + 1), d = at(x + 1, z);
                // Splits along the shorter diagonal, which avoids slivers. Both splits go round in
                // the order a, b, c, d, so the facets face the same way.
                if (glm::distance(a, c) < glm::distance(b, d)) {
                    faces.insert(faces.end(), {Ring{a, b, c}, Ring{a, c, d}});
                } else {
                    faces.insert(faces.end(), {Ring{a, b, d}, Ring{b, c, d}});
                }
            }
        }
        return faces;
    }

    // One corner is enough. Comparing floats exactly works because the steps change y and leave x
    // and z alone.
    bool IsUnderPath(const Face& face) const {
        return std::ranges::any_of(face.points, [&](vec3 point) { return underPaths.contains({point.x, point.z}); });
    }

private:
    void SetPlace(vec3 point) {
        in.environment.Set("x", point.x);
        in.environment.Set("y", point.y);
        in.environment.Set("z", point.z);
    }

    void Relief(Arguments& a) {
        const float height = a.Need(0).Number(), wavelength = a.Need(1).Number(), seed = a.Number("seed", 0);
        for (vec3& point : points) point.y += height * Noise(OnMap(point), wavelength, seed);
    }

    void Hill(Arguments& a) {
        const vec2 summit = a.Need(0).Vec2(), radii = a.Need(1).Vec2();
        const float height = a.Need(2).Number(), flat = a.Number("flat", 0), ragged = a.Number("ragged", 0.2f);
        for (vec3& point : points) {
            // 1 on the ellipse given by the radii, whatever its proportions.
            const float out = glm::length((OnMap(point) - summit) / radii);
            if (out > 2) continue;
            // A wobble below 1 pushes the foot outwards: at 0.8 the hill ends where `out` is 1.25.
            // That is why points beyond 1 are still handled. The summit's x serves as the seed, so
            // hills elsewhere get other outlines.
            const float wobble = 1 + ragged * Noise(OnMap(point), (radii.x + radii.y) / 5, summit.x);
            point.y += height * (1 - glm::smoothstep(flat, 1.0f, out * wobble));
        }
    }

    void Rim(Arguments& a) {
        const float height = a.Need(0).Number(), width = a.Need(1).Number();
        for (vec3& point : points) {
            const vec2 inside = size / 2.0f - glm::abs(OnMap(point - centre));
            // Full height in the outer 15% of `width`, none from `width` inwards. With a width of
            // 10 that is full up to 1.5 from the edge, half at 5.75 and nothing at 10.
            const float rise = 1 - glm::smoothstep(0.15f * width, width, std::min(inside.x, inside.y));
            point.y += height * rise * (1 - 0.8f * std::abs(Noise(OnMap(point), 0.7f * width, 3)));
        }
    }

    void Raise(Arguments& a) {
        for (vec3& point : points) {
            const Environment::Scope scope(in.environment);
            SetPlace(point);
            // Read anew for each point, after SetPlace, so the expression can use the point's x, y
            // and z. Here y is the height left by the earlier steps.
            point.y += a.Need(0).Number();
        }
    }

    void Terrace(Arguments& a) {
        const float step = a.Need(0).Number();
        for (vec3& point : points) {
            // The middle 40% of a step is the slope, the rest is level. With a step of 2, a height
            // of 4.4 goes down to 4 and 5.6 goes up to 6.
            point.y = step * (std::floor(point.y / step) + glm::smoothstep(0.3f, 0.7f, glm::fract(point.y / step)));
        }
    }

    void Pad(Arguments& a) {
        const vec3 middle = a.Need(0).Vec3();
        const Zone zone = ZoneOf(OnMap(middle), a.Need(1));
        const float blend = a.Number("blend", 3 * cell);
        for (vec3& point : points) {
            // Level until one cell outside the zone, then back to the old ground over `blend`.
            // With cell 1 and blend 3 that is halfway at a gap of 2.5 and untouched from 4.
            point.y = glm::mix(middle.y, point.y, glm::smoothstep(cell, cell + blend, zone.Gap(OnMap(point))));
        }
    }

    void Meet(Arguments& a) {
        const Path& path = in.landscape.PathNamed(a.Word(0));
        const vec2 stretch = StretchOf(path, a);
        const std::vector<Path::Station> stations = path.Between(stretch.x, stretch.y);
        const float blend = a.Number("blend", 5 * cell), sink = a.Number("sink", 0.3f);
        const bool onlyCuts = a.Flag("cut");
        // Every corner of a facet that reaches under the path must lie in the path's plane, or it could poke through.
        const float margin = a.Number("margin", 1.5f * cell);
        // Only a stretch that covers the whole loop joins up; a shorter one has real ends.
        const bool wraps = path.IsClosed() && stretch.y - stretch.x >= path.Length();
        for (vec3& point : points) {
            float gap = margin + blend, lowest = std::numeric_limits<float>::max();
            float heights = 0, weights = 0;
            for (const Path::Nearness& pass : Passes(stations, wraps, OnMap(point), margin + blend)) {
                gap = std::min(gap, pass.gap);
                // Of two passes that cross, the lower keeps the ground.
                if (pass.gap <= margin) lowest = std::min(lowest, pass.height);
                // The nearer pass counts for more, and the weight falls to 0 at the outer reach.
                // With margin 1.5 and blend 5, gaps of 2.75 and 4 weigh 9 and 1, so heights of 10
                // and 20 average 11. The floor of 0.01 avoids dividing by zero inside the margin.
                const float weight = std::pow((margin + blend - pass.gap) / std::max(pass.gap - margin, 0.01f), 2.0f);
                heights += weight * pass.height;
                weights += weight;
            }
            // No pass came within reach; going on would divide 0 by 0.
            if (weights == 0) continue;
            if (gap <= 0.5f * margin) underPaths.insert({point.x, point.z});
            const float level = (gap <= margin ? lowest : heights / weights) - sink;
            const float met = glm::mix(level, point.y, glm::smoothstep(margin, margin + blend, gap));
            // With `cut` the ground may be lowered to the path but not raised to it.
            point.y = onlyCuts ? std::min(met, point.y) : met;
        }
    }

    void Paint(Arguments& a) {
        const float patchSize = a.Number("patches", 0), cover = a.Number("cover", 0.35f);
        const float seed = float(a.statement.seed % 97);
        for (Face& face : Faces()) {
            const vec3 middle = (face.points[0] + face.points[1] + face.points[2]) / 3.0f;
            const Environment::Scope scope(in.environment);
            SetPlace(middle);
            in.environment.Set("slope", Landscape::Spot{0, glm::normalize(face.AreaNormal())}.Slope());
            // Read per facet, after x, y, z and `slope` are set, so the amount can depend on them.
            float amount = glm::clamp(a.Number(1, 1), 0.0f, 1.0f);
            if (patchSize > 0)
                amount *= glm::smoothstep(-0.12f, 0.12f, Noise(OnMap(middle), patchSize, seed) + cover - 0.5f);
            // Mixes over the colour from earlier paint steps, so their order matters.
            face.color = glm::mix(face.color.value_or(in.context.style.color), a.Need(0).Vec3(), amount);
        }
    }

    Interpreter& in;
    vec3 centre;
    vec2 size;
    float cell;
    // Initialised from `size` and `cell`, so it must stay declared after them.
    glm::ivec2 cells;
    std::vector<vec3> points;
    Shape faces;
    std::set<std::pair<float, float>> underPaths;
};

}  // namespace

void BuildTerrain(Interpreter& interpreter, Arguments& arguments) {
    const vec2 size = arguments.Need(0).Vec2();
    Terrain terrain(interpreter, size, arguments.Number("cell", std::max(size.x, size.y) / 80));
    for (const Statement& step : arguments.statement.body) {
        Arguments stepArguments(step, interpreter.environment);
        Interpreter::Blaming(step, [&] { terrain.Apply(stepArguments); });
    }
    // The points already include the frame's position; keeping the frame would move them twice.
    interpreter.context.frame = glm::mat4(1);
    interpreter.context.style.solid = arguments.Number("solid", 1) != 0;
    // Simplified, the ground under a road would rise through it.
    Shape open, underPaths;
    for (const Face& face : terrain.Faces()) (terrain.IsUnderPath(face) ? underPaths : open).push_back(face);
    interpreter.Emit(std::move(open));
    // Set between the two Emit calls so that it applies to the second shape and not to the open
    // ground.
    interpreter.context.style.exact = true;
    interpreter.Emit(std::move(underPaths));
}

Zone ZoneOf(vec2 centre, const Value& size) {
    // A rectangle is stored as half its size: "8,4" reaches 4 and 2 from the centre. A circle has
    // no extent but its radius.
    return size.IsList() ? Zone{centre, size.Vec2() / 2.0f, 0} : Zone{centre, vec2(0), size.Number()};
}

vec2 StretchOf(const Path& path, Arguments& arguments) {
    const float from = arguments.Number("from", 0), to = arguments.Number("to", path.Length());
    // A stretch may run through a loop's start. On a closed path 100 long, from=80 to=20 becomes
    // 80 to 120.
    return {from, to < from && path.IsClosed() ? to + path.Length() : to};
}

}  // namespace palisk::cook
