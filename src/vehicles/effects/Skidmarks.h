#pragma once

#include "engine/core/Component.h"

namespace palisk {

class Mesh;

/// One wheel's tyre trails: a ring of quads in one mesh, of which the oldest are overwritten. The object must stay at
/// the world's origin.
class Skidmarks : public Component {
public:
    /// Each is a cell of the material's texture: four across, from the top left.
    enum class Types { Default, Water, Honey, Puddle, Oil, YellowWater, Lava, Snow };

    static constexpr int maxMarks = 128;
    static constexpr int kNoTrail = -1;
    float markWidth = 0.55f;     // metres
    float groundOffset = 0.05f;  // metres
    float minDistance = 0.2f;    // metres between points

    /// Continues the trail that `lastIndex` names, or begins one, and returns what to pass with its next point.
    int AddSkidMark(Vec3 position, Vec3 normal, float intensity, int lastIndex, Types type = Types::Default,
                    Color color = kWhite);
    /// The lower left corner and the size of a kind's cell.
    static Rect TextureCoordinates(Types type);

private:
    struct MarkSection {
        Vec3 position;
        Vec3 normal;
        Vec4 tangent;
        Vec3 positionLeft;
        Vec3 positionRight;
        Color color;  // with the intensity as alpha
        int lastIndex = kNoTrail;
    };

    void OnCreate() override;
    void OnLateFrame() override;
    void WriteQuad(int slot, Types type);

    std::array<MarkSection, maxMarks> skidmarks;
    int markIndex = 0;  // the next slot
    std::shared_ptr<Mesh> marksMesh;
    bool meshUpdated = false;
};
REFLECT_ENUM(Skidmarks::Types, Default, Water, Honey, Puddle, Oil, YellowWater, Lava, Snow);

}  // namespace palisk
