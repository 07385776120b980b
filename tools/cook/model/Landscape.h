#pragma once

#include <map>
#include <unordered_map>

#include "cook/model/Path.h"

namespace palisk::cook {

/// A circle or a rectangle on the map.
struct Zone {
    glm::vec2 centre{};
    glm::vec2 half{};  // of the rectangle; zero for a circle
    float radius = 0;

    /// Metres outside the zone; at most 0 inside.
    float Gap(glm::vec2 place) const { return glm::length(glm::max(glm::abs(place - centre) - half, 0.0f)) - radius; }
};

/// What a model has built so far that later statements stand on or keep clear of. All in the model's frame.
class Landscape {
public:
    struct Spot {
        float height = 0;
        glm::vec3 normal{0, 1, 0};

        float Slope() const { return glm::degrees(std::acos(std::min(normal.y, 1.0f))); }
    };

    void AddGround(const ModelPiece& piece);
    /// The highest ground at a place; none where there is no ground.
    std::optional<Spot> GroundAt(glm::vec2 place) const;
    /// As GroundAt, but a ScriptError where there is none.
    Spot NeedGround(glm::vec2 place) const;

    /// A ScriptError for an unknown name.
    const Path& PathNamed(const std::string& name) const;
    /// Metres to the nearest edge of any path that has a width, or of any kept-out zone.
    float Clearance(glm::vec2 place) const;

    std::map<std::string, Path> paths;
    std::vector<Zone> keptOut;

private:
    std::unordered_map<int64_t, std::vector<std::array<glm::vec3, 3>>> groundByCell;
};

}  // namespace palisk::cook
