#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

class Camera;

/// A sprite, on the same object, that faces each camera and shrinks away when it is far off, hidden or seen from
/// behind.
class FlareScript : public Component {
public:
    enum class Types { Omni, Forward };

    Types type = Types::Omni;
    float size = 1;
    Ref<SceneObject> forwardTransform;  // a Forward flare shines along its z axis
    // Both are given in metres, and squared before the first frame.
    float maxSqrDistance = 50;
    float sqrFadeRange = 10;

    /// Turns and sizes it for one camera; its renderer calls this before every draw.
    void Face(Camera& camera);

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    bool IsOccluded(const Camera& camera) const;

    float sizeMultiplier = 0;
    float occlusionMultiplier = 1;  // as of the last test
};
REFLECT_ENUM(FlareScript::Types, Omni, Forward);

/// Spreads the flares' occlusion rays over frames: the nth flare tests in every nth frame.
class Flares : public Manager<Flares> {
public:
    /// Layers 0, 4, 9, 12 and 16.
    static constexpr int layerMask = 70161;

    static void Register(Ref<FlareScript> flare);
    static void DeRegister(Ref<FlareScript> flare);
    /// Counted from 1; -1 when it is not listed.
    static int GetIndex(Ref<FlareScript> flare);
    /// Always true for a flare that is not listed, and without the manager.
    static bool ShouldRayCast(Ref<FlareScript> flare);

    std::vector<Ref<FlareScript>> allFlares;
    bool rayCast = true;
};

}  // namespace palisk
