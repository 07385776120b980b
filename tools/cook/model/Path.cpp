/*
 * Turns a few knots into a line of closely spaced stations that know their distance, direction,
 * bend and bank, and answers questions about that line. The constructor traces a fine curve,
 * resamples it at the wanted step, measures it, adds the automatic bank and measures again.
 * Measure must follow any change to positions or banks, as the other station fields are derived
 * from them. Sweep walks the stations and joins one cross-section to the next with faces.
 */
#include "cook/model/Path.h"

#include <algorithm>

#include "cook/model/Value.h"

namespace palisk::cook {

using glm::vec2, glm::vec3;
using Station = Path::Station;

namespace {

constexpr vec3 kUp(0, 1, 0);
constexpr int kSamplesPerSpan = 64;
constexpr float kFullBankRadius = 60;  // metres; wider bends get a share of the automatic bank
constexpr float kBankEasing = 30;      // metres each way over which the automatic bank comes and goes
constexpr float kSameDistance = 0.01f;

vec2 OnMap(vec3 point) { return {point.x, point.z}; }

Station Blend(const Station& a, const Station& b, float t) {
    return {glm::mix(a.position, b.position, t),   glm::mix(a.width, b.width, t),
            glm::mix(a.bank, b.bank, t),           glm::mix(a.distance, b.distance, t),
            glm::mix(a.curvature, b.curvature, t), glm::mix(a.forward, b.forward, t),
            glm::mix(a.right, b.right, t)};
}

Station Sample(const std::vector<Station>& line, float distance) {
    // Leaving the first and last stations out of the search guarantees a neighbour on both sides.
    // Distances past either end are clamped to that end.
    const auto after = std::ranges::lower_bound(line.begin() + 1, line.end() - 1, distance, {}, &Station::distance);
    const Station& before = after[-1];
    return Blend(before, *after,
                 glm::clamp((distance - before.distance) / (after->distance - before.distance), 0.f, 1.f));
}

/// The velocity at `b` of a centripetal Catmull-Rom curve, which neither loops nor overshoots between uneven knots.
vec3 Tangent(vec3 a, vec3 b, vec3 c) {
    const float before = std::sqrt(glm::distance(a, b)), after = std::sqrt(glm::distance(b, c));
    return (b - a) / before - (c - a) / (before + after) + (c - b) / after;
}

/// The curve through the knots as a fine line.
std::vector<Station> Trace(std::span<const Station> knots, const Path::Settings& settings) {
    const int count = int(knots.size());
    const auto point = [&](int i) {
        // Adding the count turns index -1 into the last knot of a closed path. An open path gets a
        // mirrored point past its end: knots at 0 and 10 put one at -10.
        if (settings.closed || (i >= 0 && i < count)) return knots[size_t((i + count) % count)].position;
        return i < 0 ? 2.0f * knots[0].position - knots[1].position
                     : 2.0f * knots.back().position - knots[knots.size() - 2].position;
    };
    std::vector<Station> line{knots[0]};
    // A closed path has one span more, from the last knot back to the first.
    for (int k = 0; k < count - !settings.closed; ++k) {
        const vec3 a = point(k), b = point(k + 1);
        // Measured on the map, so two knots straight above each other are refused as well; they
        // would leave no level direction to the side.
        if (glm::distance(OnMap(a), OnMap(b)) < kSameDistance)
            throw ScriptError("two points in a row are at one place");
        // Tangent gives a velocity in the curve's own time, and the duration converts it to the 0
        // to 1 of this span.
        const float duration = std::sqrt(glm::distance(a, b));
        const vec3 out = settings.straight ? b - a : Tangent(point(k - 1), a, b) * duration;
        const vec3 in = settings.straight ? b - a : Tangent(a, b, point(k + 2)) * duration;
        for (int i = 1; i <= kSamplesPerSpan; ++i) {
            const float t = float(i) / kSamplesPerSpan, eased = t * t * (3 - 2 * t);
            Station station = Blend(knots[size_t(k)], knots[size_t((k + 1) % count)], eased);
            // Together with the eased blend this is a cubic Hermite curve. With `straight` the sum
            // comes out as plain t, so positions move evenly while width and bank still ease: at t
            // = 0.25 it is 0.156 + 0.094.
            station.position += t * (1 - t) * ((1 - t) * out - t * in);
            station.distance = line.back().distance + glm::distance(line.back().position, station.position);
            line.push_back(station);
        }
    }
    return line;
}

}  // namespace

Path::Path(std::span<const Station> knots, const Settings& settings) : closed(settings.closed) {
    if (knots.size() < (closed ? 3 : 2)) throw ScriptError("the path has too few points");
    // Written as a negation so that NaN is refused too.
    if (!(settings.step >= 0.05f)) throw ScriptError("the path's step is too small");
    const std::vector<Station> line = Trace(knots, settings);
    stations.push_back(line[0]);
    std::vector<size_t> knotStations{0};
    for (size_t k = kSamplesPerSpan; k < line.size(); k += kSamplesPerSpan) {
        const float from = line[k - kSamplesPerSpan].distance, to = line[k].distance;
        // Rounding up keeps spacing within the step and puts a station on each knot: a span of 10
        // metres at step 4 becomes 3 parts of 3.33.
        const float steps = std::ceil((to - from) / settings.step);
        for (float i = 1; i <= steps; ++i) stations.push_back(Sample(line, glm::mix(from, to, i / steps)));
        knotStations.push_back(stations.size() - 1);
    }
    Measure();
    // Read after Measure, because the distances along the stations differ from those along the
    // finer line. On a closed path the repeated first knot at the end is left out.
    for (size_t k = 0; k < knots.size(); ++k) knotDistances.push_back(stations[knotStations[k]].distance);

    for (Station& station : stations) {
        float lean = 0, weights = 0;
        for (float offset = -kBankEasing; offset <= kBankEasing; ++offset) {
            const float weight = 1 - std::abs(offset) / kBankEasing;
            // A radius of 60 metres or less counts as a full bend and 120 as half. The weights
            // fall to zero 30 metres away, so the bank builds up before a bend and fades after it.
            lean += weight * glm::clamp(At(station.distance + offset).curvature * kFullBankRadius, -1.0f, 1.0f);
            weights += weight;
        }
        station.bank += settings.autoBank * lean / weights;
    }
    // The changed banks take effect here, in each station's `right`.
    Measure();
}

void Path::Measure() {
    const size_t last = stations.size() - 1;
    const auto direction = [&](size_t i) { return glm::normalize(stations[i + 1].position - stations[i].position); };
    for (size_t i = 0; i <= last; ++i) {
        Station& station = stations[i];
        // The first and last stations of a closed path share one place, so the neighbours skip
        // over the duplicate. An open end uses its single segment twice and gets a curvature of 0.
        const size_t before = i > 0 ? i - 1 : closed ? last - 1 : 0, after = i < last ? i : closed ? 0 : last - 1;
        const float stride = glm::distance(stations[before].position, stations[before + 1].position);
        station.distance = i > 0 ? stations[i - 1].distance + stride : 0;
        station.forward = glm::normalize(direction(before) + direction(after));
        const vec3 level = glm::normalize(glm::cross(kUp, station.forward));
        // Positive in a bend to the right. A turn of 0.1 radians over 2 metres gives about 0.05, a
        // radius of 20 metres.
        station.curvature = glm::dot(direction(after) - direction(before), level) / stride;
        const float bank = glm::radians(station.bank);
        // A positive bank lowers the right side, so the automatic bank leans into the bend.
        station.right = level * std::cos(bank) - glm::cross(station.forward, level) * std::sin(bank);
    }
}

void Path::Drape(const std::function<float(vec2)>& groundHeight) {
    const std::vector<Station> flat = stations;
    for (Station& station : stations) station.position.y += groundHeight(OnMap(station.position));
    Measure();
    for (float& distance : knotDistances) {
        // Climbs lengthen the path, so each knot is found again by its old distance. The exact
        // comparison works because those values were copied from the stations.
        distance = stations[size_t(std::ranges::find(flat, distance, &Station::distance) - flat.begin())].distance;
    }
}

Station Path::At(float distance) const {
    // On a closed path of 100 metres, -10 becomes 90. The distance asked for is restored below, so
    // it keeps growing from lap to lap.
    Station station = Sample(stations, closed ? distance - Length() * std::floor(distance / Length()) : distance);
    station.distance = distance;
    return station;
}

std::vector<Station> Path::Between(float from, float to) const {
    std::vector<Station> part{At(from)};
    for (float lap = closed ? std::floor(from / Length()) * Length() : 0; lap < to; lap += Length()) {
        for (Station station : stations) {
            station.distance += lap;
            // Drops stations almost on top of the previous one, among them the start of a lap,
            // which repeats the end of the lap before.
            const bool inside = station.distance > part.back().distance + kSameDistance;
            if (inside && station.distance < to - kSameDistance) part.push_back(station);
        }
        if (!closed) break;
    }
    part.push_back(At(to));
    return part;
}

Path::Nearness Path::Beside(const Station& a, const Station& b, vec2 place) {
    const vec2 start = OnMap(a.position), along = OnMap(b.position) - start;
    const float t = glm::clamp(glm::dot(place - start, along) / std::max(glm::dot(along, along), 1e-9f), 0.0f, 1.0f);
    const vec2 away = place - start - along * t;
    const vec3 right = glm::mix(a.right, b.right, t);
    // Follows the bank sideways: where `right` is 0.8 across and 0.6 down, 2 metres to the right
    // lies 1.5 lower.
    const float rise = right.y * glm::dot(away, OnMap(right)) / glm::dot(OnMap(right), OnMap(right));
    return {glm::length(away) - glm::mix(a.width, b.width, t) / 2, glm::mix(a.position.y, b.position.y, t) + rise,
            glm::mix(a.distance, b.distance, t)};
}

Path::Nearness Path::Nearest(vec2 place) const {
    // Only the two stretches that meet at the nearest station are measured exactly.
    size_t nearest = 0;
    float least = std::numeric_limits<float>::max();
    for (size_t i = 0; i < stations.size(); ++i) {
        const vec2 away = OnMap(stations[i].position) - place;
        if (const float squared = glm::dot(away, away); squared < least) least = squared, nearest = i;
    }
    const size_t last = stations.size() - 1;
    // The stretch before the nearest station and the one after it. At an open end both are the
    // same stretch, and at the start of a closed path the first is the closing one.
    const size_t before = nearest > 0 ? nearest - 1 : closed ? last - 1 : 0, after = std::min(nearest, last - 1);
    return std::ranges::min(Beside(stations[before], stations[before + 1], place),
                            Beside(stations[after], stations[after + 1], place), {}, &Nearness::gap);
}

// The section must return the same number of points for each station, since neighbouring rings are
// joined index by index. Points from left to right give faces that look up.
Shape Sweep(const Path& path, float from, float to, const std::function<std::vector<vec2>(const Station&)>& section) {
    Shape shape;
    Ring behind;
    std::vector<glm::vec4> uvsBehind;
    for (const Station& station : path.Between(from, to)) {
        const vec3 up = glm::cross(station.forward, station.right);
        Ring ring;
        std::vector<glm::vec4> uvs;
        for (const vec2 point : section(station)) {
            ring.push_back(station.position + station.right * point.x + up * point.y);
            // With a width of 8, x = -4 gives 0, the middle 0.5 and x = 2 gives 0.75. The lower
            // bound prevents a division by zero on a path without width.
            const float across = glm::clamp(0.5f + point.x / std::max(station.width, 1e-3f), 0.0f, 1.0f);
            uvs.emplace_back(point.x + point.y, station.distance, across, station.distance / path.Length());
        }
        for (size_t i = 1; i < behind.size(); ++i) {
            shape.emplace_back(Ring{behind[i - 1], ring[i - 1], ring[i], behind[i]}).uvs = {
                uvsBehind[i - 1], uvs[i - 1], uvs[i], uvsBehind[i]};
        }
        behind = std::move(ring);
        uvsBehind = std::move(uvs);
    }
    return shape;
}

}  // namespace palisk::cook
