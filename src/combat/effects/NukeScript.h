#pragma once

#include "engine/core/Component.h"

namespace palisk {

class Material;

/// A mushroom cloud of two meshes, child 0 the fire and child 1 the smoke. It swells, the smoke fades in and the fire
/// cools. It starts over whenever it is shown and never ends by itself: that is up to its template or its creator.
class NukeScript : public Component {
public:
    enum class States { Hold, Cool };

    float scale = 15;

    void Initialize(Vec3 position);

private:
    /// A speed that dies down frame by frame.
    struct Rate {
        float current, factor, floor;
        void Decay() { current = std::max(current * factor, floor); }
    };
    /// What changes during one showing.
    struct Progress {
        States state = States::Hold;
        float timer = 1.0f / 60;  // seconds of Hold
        float fireCoolDelay = 3;  // seconds of Cool before the fire darkens
        Vec3 localScale{0.0001f};
        Rate XZScale{0.2f, 0.97f, 0.0009f};
        Rate YScale{0.25f, 0.97f, 0.0009f};
        Rate fireScrollList{0.08f, 0.95f, 0.0005f};
        Rate smokeScrollList{0.16f, 0.95f, 0.001f};
    };

    void OnCreate() override;
    void OnEnable() override { Initialize(Object()->Position()); }
    void OnFrame() override;
    void Cool(float deltaTime);

    std::shared_ptr<Material> fireMaterial, smokeMaterial;
    Color fireMaterialColor, fireEmissionColor;  // as authored
    Progress progress;
};

}  // namespace palisk
