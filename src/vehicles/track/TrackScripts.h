// Small components that a track's scene may carry.
#pragma once

#include "engine/core/Component.h"

namespace palisk {

class Material;

/// Scrolls the pictures on the three screens of the start and finish arch. It removes itself when one is missing.
class StartFinishTextureScrollScript : public Component {
public:
    Vec2 speed{0.1f, 0};  // textures per second

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override { ScrollTo({}); }
    void ScrollTo(Vec2 offset);

    Vec2 scrollVector;
    std::vector<std::shared_ptr<Material>> materials;  // shared with the resources, so left as they were found
};

/// An aid for editing tracks, which logs every frame for as long as it is there.
class ReorderTrackHelperScript : public Component {
    void OnFrame() override;
};

}  // namespace palisk
