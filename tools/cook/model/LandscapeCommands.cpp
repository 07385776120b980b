/*
 * Implements the statements that shape a landscape and fill it: paths, roads, swept profiles, and
 * bodies repeated along a path or scattered over ground. Paths and kept-out zones are stored in
 * the interpreter's landscape, where later statements look them up, so a path has to be defined
 * before a road or sweep names it. Road and SweepProfile turn a path into faces, while Along and
 * Scatter run the statement's body at chosen places with variables set for it. Scatter weighs
 * ground, paths and kept-out zones together, so whatever should influence it must come first.
 */
#include <algorithm>
#include <glm/gtx/transform.hpp>

#include "cook/model/Terrain.h"

namespace palisk::cook {

using glm::mat4, glm::vec2, glm::vec3;
using Station = Path::Station;

namespace {

void DefinePath(Interpreter& in, Arguments& a) {
    const float width = a.Number("width", 0);
    std::vector<Station> knots;
    for (const auto& row : a.Need(1).Rows(2, 5)) {
        // Two numbers are x and z, and three are x, y and z; a fourth is the knot's width and a
        // fifth its bank. The points go through the statement's frame here, so the stored path is
        // already in the model's frame.
        const vec3 point = row.size() == 2 ? vec3(row[0], 0, row[1]) : vec3(row[0], row[1], row[2]);
        knots.push_back({.position = in.context.frame * glm::vec4(point, 1),
                         .width = row.size() > 3 ? row[3] : width,
                         .bank = row.size() > 4 ? row[4] : 0});
    }
    Path path(knots, {a.Flag("closed"), a.Flag("straight"), a.Number("every", 4), a.Number("bank", 0)});
    // Draping adds the ground's height to y, so a knot's y becomes its height above the ground. A
    // station over no ground raises an error before the path is stored.
    if (a.Flag("ground")) path.Drape([&](vec2 place) { return in.landscape.NeedGround(place).height; });
    in.landscape.paths.insert_or_assign(a.Word(0), std::move(path));
}

/// Paths lie in the model's frame, wherever the statement that follows them stands.
void EmitOnPath(Interpreter& in, Shape shape) {
    // The stations already went through a frame in DefinePath, so applying the statement's own
    // would move them twice.
    in.context.frame = mat4(1);
    in.Emit(std::move(shape));
}

void Road(Interpreter& in, Arguments& a) {
    constexpr float kShoulderDrop = 0.45f;  // metres: below a terrain that meets the road
    const Path& path = in.landscape.PathNamed(a.Word(0));
    const vec2 stretch = StretchOf(path, a);
    const int strips = a.Count("strips", 4, 1);
    const float shoulder = a.Number("shoulder", 1.5f);
    in.context.style.solid = in.context.style.exact = true;
    if (!a.Has("smooth")) in.context.style.smooth = 10;
    EmitOnPath(in, Sweep(path, stretch.x, stretch.y, [&](const Station& station) {
                   std::vector<vec2> section;
                   // The points run from left to right, which makes the faces of the sweep look
                   // up. A width of 8 with 4 strips gives -4, -2, 0, 2 and 4, and a shoulder of
                   // 1.5 adds -5.5 and 5.5, both lowered.
                   for (int i = 0; i <= strips; ++i)
                       section.emplace_back(station.width * (float(i) / float(strips) - 0.5f), 0);
                   if (shoulder <= 0) return section;
                   section.insert(section.begin(), {section.front().x - shoulder, -kShoulderDrop});
                   section.emplace_back(section.back().x + shoulder, -kShoulderDrop);
                   return section;
               }));
}

/// The edges that `edge=` names: -1 is left, 1 is right, and 0 stands for the middle when there is no `edge=`.
std::vector<float> Edges(Arguments& a) {
    if (!a.Has("edge")) return {0};
    const float edge = a.Number("edge", 0);
    return edge == 0 ? std::vector<float>{-1, 1} : std::vector<float>{glm::sign(edge)};
}

/// Metres right of the middle of the path, for a point `out` beyond an edge.
float Across(const Station& station, float edge, float out) {
    // With a width of 8 and `out` 1, the right edge gives 5 and the left edge -5. Without an edge,
    // `out` itself carries the sign.
    return edge == 0 ? out : edge * (station.width / 2 + out);
}

bool InBend(const Station& station, float widestRadius) {
    // Curvature is one over the radius, so a limit of 50 takes in a curvature of 0.02 or more,
    // either way. A limit of 0 or less accepts straights too.
    return widestRadius <= 0 || std::abs(station.curvature) * widestRadius >= 1;
}

void SweepProfile(Interpreter& in, Arguments& a) {
    const Path& path = in.landscape.PathNamed(a.Word(0));
    const auto profile = a.Need(1).Rows(2, 2);
    const vec2 stretch = StretchOf(path, a), dash = a.Find("dash").value_or(0.0f).Vec2();
    const float bends = a.Number("bends", 0);
    const std::optional<Value> gapColor = a.Find("alt");
    const bool twoSided = a.Flag("twosided");

    std::vector<float> cuts;
    if (dash.x > 0 && dash.y > 0) {
        // Cuts alternate between the start and the end of a dash. A stretch of 0 to 10 with a dash
        // of 3 and a gap of 2 gives 0, 3, 5, 8 and 10, so a span with an even index below is a
        // gap.
        for (float d = stretch.x; d < stretch.y; d += dash.x + dash.y)
            cuts.insert(cuts.end(), {d, std::min(d + dash.x, stretch.y)});
        cuts.push_back(stretch.y);
    } else {
        // Cutting at the stations lets the bend test keep or drop the profile one short span at a
        // time.
        for (const Station& station : path.Between(stretch.x, stretch.y)) cuts.push_back(station.distance);
    }

    Shape shape;
    for (const float edge : Edges(a)) {
        const auto section = [&](const Station& station) {
            std::vector<vec2> points;
            for (const auto& row : profile) points.emplace_back(Across(station, edge, row[0]), row[1]);
            // Across mirrors the profile on the left edge, which would turn its faces over.
            // Reversing the points restores the order from left to right.
            if (edge < 0) std::ranges::reverse(points);
            return points;
        };
        for (size_t i = 1; i < cuts.size(); ++i) {
            const bool inGap = dash.x > 0 && dash.y > 0 && i % 2 == 0;
            if ((inGap && !gapColor) || !InBend(path.At((cuts[i - 1] + cuts[i]) / 2), bends)) continue;
            for (Face& face : Sweep(path, cuts[i - 1], cuts[i], section)) {
                if (inGap) face.color = gapColor->Vec3();
                shape.push_back(face);
                if (twoSided) shape.emplace_back(face).Flip();
            }
        }
    }
    EmitOnPath(in, std::move(shape));
}

std::vector<float> Stops(const Path& path, Arguments& a) {
    if (a.Flag("knots")) return path.KnotDistances();
    std::vector<float> stops;
    if (const auto given = a.Find("d")) {
        for (const Value& distance : given->IsList() ? given->Items() : Value::List(1, *given))
            stops.push_back(distance.Number());
        return stops;
    }
    const vec2 stretch = StretchOf(path, a);
    const float length = stretch.y - stretch.x;
    // On a full lap the last stop would fall on the first one, so it is left out.
    const bool wraps = path.IsClosed() && length >= path.Length();
    // A count of 5 needs 4 spans on an open stretch but 5 on a full lap. With `every`, the spacing
    // is adjusted to fit: 10 metres at every 3 gives 3 spans of 3.33.
    const int spans = a.Has("count") ? std::max(a.Count("count", 0, 1) - !wraps, 1)
                                     : int(glm::clamp(std::round(length / a.Need("every").Number()), 1.0f, 1e5f));
    for (int i = 0; i <= spans - wraps; ++i) stops.push_back(stretch.x + length * float(i) / float(spans));
    return stops;
}

void Along(Interpreter& in, Arguments& a) {
    // A copy, because a body that defined the same name again would change the path in the middle
    // of the loop.
    const Path path = in.landscape.PathNamed(a.Word(0));
    const bool banked = a.Flag("banked");
    const float bends = a.Number("bends", 0);
    a.Has("offset");  // counts as read even when there is no stop
    int index = 0;
    for (const float distance : Stops(path, a)) {
        const Station station = path.At(distance);
        if (!InBend(station, bends)) continue;
        for (const float edge : Edges(a)) {
            const Environment::Scope scope(in.environment);
            // Counts the bodies run and not the stops, so it goes up by two at a stop that serves
            // both edges.
            in.environment.Set("i", float(index++));
            in.environment.Set("d", distance);
            in.environment.Set("width", station.width);
            in.environment.Set("bend", glm::sign(station.curvature));
            in.environment.Set("side", edge);
            // The offset is asked for after the variables are set, once for each body.
            const vec3 place = station.position + station.right * Across(station, edge, a.Number("offset", 0));
            const mat4 turn = banked ? Facing(station.forward, glm::cross(station.forward, station.right))
                                     : Facing(station.forward * vec3(1, 0, 1));
            // On the left edge the frame is mirrored, so that +x is away from the path on both sides.
            in.RunBody(a.statement, glm::translate(place) * turn * glm::scale(vec3(edge < 0 ? -1 : 1, 1, 1)));
        }
    }
}

/// Draws a place on the map: beside a path, or in a zone around the statement's position.
std::function<vec2(Dice&)> ScatterArea(Interpreter& in, Arguments& a) {
    if (a.Has("beside")) {
        const Path& path = in.landscape.PathNamed(a.Word("beside"));
        // The path is held by reference, so the drawing function must not outlive its entry in the
        // landscape. Scatter finishes drawing before it runs a body.
        return [&path, stretch = StretchOf(path, a), band = a.Need(1).Vec2(), edges = Edges(a)](Dice& dice) {
            const Station station = path.At(dice.Between(stretch.x, stretch.y));
            // One named edge is used as it is; with both edges or none named, a random bit picks
            // the side.
            const float edge = edges.size() == 1 && edges[0] != 0 ? edges[0] : dice.Bits() % 2 ? 1.0f : -1.0f;
            const vec3 place = station.position + station.right * Across(station, edge, dice.Between(band.x, band.y));
            return vec2(place.x, place.z);
        };
    }
    return [frame = in.context.frame, zone = ZoneOf(vec2(0), a.Need(1))](Dice& dice) {
        // Points outside the unit circle are drawn again, which spreads places evenly over a round
        // zone instead of crowding its middle.
        vec2 offset = vec2(dice.InCube());
        while (zone.radius > 0 && glm::length(offset) > 1) offset = vec2(dice.InCube());
        // One of the two terms is zero: a circle has no half size and a rectangle no radius.
        offset *= zone.half + zone.radius;
        const vec3 place = frame * glm::vec4(offset.x, 0, offset.y, 1);
        return vec2(place.x, place.z);
    };
}

void Scatter(Interpreter& in, Arguments& a) {
    constexpr int kTriesEach = 30;
    const size_t count = size_t(a.Count(0, 0, 1));
    const auto draw = ScatterArea(in, a);
    const float clear = a.Number("clear", 2), spacing = a.Number("spacing", 0), steepest = a.Number("slope", 35);
    const vec2 sizes = a.Has("sizes") ? a.Need("sizes").Vec2() : vec2(0.8f, 1.25f);
    a.Has("where");  // counts as read even when no place gets that far

    // Taking a number moves the environment's dice on, so the next scatter draws from other
    // numbers even with the same seed.
    Dice dice(in.environment.dice.Bits() + uint64_t(a.Count("seed", 0, 0)));
    std::vector<vec3> places;
    // The limit on tries ends the loop where free ground is scarce. Fewer places than asked for
    // are accepted, but none at all is an error.
    for (size_t tries = 0; places.size() < count && tries < count * kTriesEach; ++tries) {
        const vec2 place = draw(dice);
        const auto spot = in.landscape.GroundAt(place);
        if (!spot || spot->Slope() > steepest || in.landscape.Clearance(place) < clear) continue;
        const vec3 point(place.x, spot->height, place.y);
        // Spacing is measured in three dimensions, against the places accepted so far.
        if (spacing > 0 &&
            std::ranges::any_of(places, [&](vec3 other) { return glm::distance(other, point) < spacing; }))
            continue;
        const Environment::Scope scope(in.environment);
        for (int axis = 0; axis < 3; ++axis) in.environment.Set(std::string(1, char('x' + axis)), point[axis]);
        if (a.Number("where", 1) > 0) places.push_back(point);
    }
    if (places.empty()) throw ScriptError("scatter found no free ground");
    // Bodies run once all places are settled, so nothing that a body adds to the landscape can
    // shift the places of the others.
    for (size_t i = 0; i < places.size(); ++i) {
        const Environment::Scope scope(in.environment);
        in.environment.Set("i", float(i));
        const mat4 turn = glm::rotate(glm::radians(dice.Between(0, 360)), vec3(0, 1, 0));
        in.RunBody(a.statement, glm::translate(places[i]) * turn * glm::scale(vec3(dice.Between(sizes.x, sizes.y))));
    }
}

void KeepOut(Interpreter& in, Arguments& a) {
    // The last column of the frame is its position, so the statement's rotation and scale have no
    // part in the centre.
    const vec3 centre = in.context.frame[3];
    in.landscape.keptOut.push_back(ZoneOf({centre.x, centre.z}, a.Need(0)));
}

}  // namespace

void AddLandscapeCommands(Interpreter::Commands& commands) {
    commands.insert({{"terrain", BuildTerrain},
                     {"path", DefinePath},
                     {"road", Road},
                     {"sweep", SweepProfile},
                     {"along", Along},
                     {"scatter", Scatter},
                     {"keepout", KeepOut}});
}

}  // namespace palisk::cook
