#pragma once

#include "engine/core/Component.h"

namespace palisk {

class Material;

struct FireTrailMarkSection {
    Vec3 pos;
    Vec3 normal;
    Vec4 tangent;  // across the trail
    Vec3 posd;     // the foot of the flames
    Vec3 posu;     // their top
    float intensity = 1;
    int lastIndex = -1;  // the running number of the mark before; -1 starts a trail
};

/// An upright wall of flames through the latest marks laid by one wheel, as the mesh of its object's MeshRenderer.
/// Marks are in the world, so keep the object at the world's origin.
class FireTrail : public Component {
public:
    static constexpr int maxMarks = 40;

    float markHeight = 0.5f;                 // metres
    float groundOffset = 0.02f;              // metres
    std::shared_ptr<Material> fireMaterial;  // its "_TintColor" colours the mesh

    /// Gives the mark's running number, to be passed as `lastIndex` of the next; a negative intensity adds nothing and
    /// gives -1.
    int AddFireTrail(Vec3 pos, Vec3 normal, float intensity, int lastIndex);

private:
    void OnLateFrame() override;

    std::array<FireTrailMarkSection, maxMarks> fireTrails;  // a ring
    int numMarks = 0;
    bool updated = false;
};

}  // namespace palisk
