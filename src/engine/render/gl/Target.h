#pragma once

#include <map>
#include <memory>
#include <tuple>

namespace palisk::gl {

/// Whole pixels from the lower left corner.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

/// A framebuffer with its own attachments. They are textures, unless it is multisampled.
class Target {
public:
    enum class Buffers { Color, ColorAndDepth, Depth };

    Target(int width, int height, Buffers buffers, int samples = 0);
    Target(const Target&) = delete;
    ~Target();

    Area Whole() const { return {0, 0, width, height}; }
    /// Directs drawing, clearing included, to this part of it.
    void Bind(Area area) const;
    void Bind() const { Bind(Whole()); }
    /// Copies it to the same place of a target of its size, averaging the samples.
    void ResolveInto(const Target& other) const;

    const int width, height;
    const bool multisampled;
    unsigned framebuffer = 0, color = 0, depth = 0;
};

/// Targets for intermediate results, kept while they go on being asked for.
class ScratchTargets {
public:
    enum class Use { Screen, Scene, Samples, Bloom, Blurred, Occlusion, Spare };

    Target& Get(Use use, int width, int height, Target::Buffers buffers = Target::Buffers::Color, int samples = 0);
    /// Call once a picture.
    void DropUnused();

private:
    struct Entry {
        std::unique_ptr<Target> target;
        int idlePictures = 0;
    };
    std::map<std::tuple<Use, int, int, int>, Entry> entries;
};

}  // namespace palisk::gl
