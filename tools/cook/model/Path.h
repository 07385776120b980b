#pragma once

#include <functional>
#include <span>

#include "cook/model/Shapes.h"

namespace palisk::cook {

/// A line through the landscape with a width and a bank: the spine of a road, a river, a fence or a walk. It is
/// straight between evenly spaced stations, so everything that is swept along it lies exactly parallel.
class Path {
public:
    struct Station {
        glm::vec3 position{};
        float width = 0;      // metres
        float bank = 0;       // degrees; positive lowers the right edge
        float distance = 0;   // metres from the start
        float curvature = 0;  // 1 / radius; positive turns right
        glm::vec3 forward{};
        glm::vec3 right{};  // banked
    };

    struct Settings {
        bool closed = false;
        bool straight = false;  // corners at the knots in place of a curve through them
        float step = 4;         // metres between stations
        float autoBank = 0;     // degrees added in the tightest bends
    };

    /// Where a point on the map lies beside one stretch of the path.
    struct Nearness {
        float gap;       // metres outside the edge; negative on the path
        float height;    // of the path's surface, carried on sideways to the point
        float distance;  // along the path
    };

    /// `knots` need their position, width and bank.
    Path(std::span<const Station> knots, const Settings& settings);

    float Length() const { return stations.back().distance; }
    bool IsClosed() const { return closed; }
    const std::vector<float>& KnotDistances() const { return knotDistances; }

    /// Distances wrap on a closed path and are clamped on an open one.
    Station At(float distance) const;
    /// `from`, the stations between, and `to`.
    std::vector<Station> Between(float from, float to) const;

    static Nearness Beside(const Station& a, const Station& b, glm::vec2 place);
    Nearness Nearest(glm::vec2 place) const;

    /// Adds the height of the ground to every station.
    void Drape(const std::function<float(glm::vec2)>& groundHeight);

private:
    void Measure();

    std::vector<Station> stations;  // a closed path repeats its first at the end
    std::vector<float> knotDistances;
    bool closed;
};

/// Drags a cross-section along part of a path. `section` gives its (right, up) points at a station; a face
/// looks up where they run from left to right.
Shape Sweep(const Path& path, float from, float to,
            const std::function<std::vector<glm::vec2>(const Path::Station&)>& section);

}  // namespace palisk::cook
