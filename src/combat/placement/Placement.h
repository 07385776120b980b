// Small components that keep an object in step with something else.
#pragma once

#include "engine/core/Component.h"

namespace palisk {

class Renderer;

/// Follows a target's position, and stays put without one.
class PositionOnScript : public Component {
public:
    Ref<SceneObject> target;

    void Initialize(Ref<SceneObject> followed) { target = followed; }

private:
    void OnFrame() override;
};

/// Keeps a shadow projector on the light's side of its parent. The light's direction is read once.
class ShadowCastPosition : public Component {
public:
    Ref<SceneObject> lightTransform;
    float dist = 12;  // metres

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Vec3 back;
};

/// Tints the shared materials of some particle renderers with the scene's ambient light.
class ParticleAmbientColorScript : public Component {
public:
    Color addColor = kWhite;
    std::vector<Ref<Renderer>> renderers;

private:
    void OnFrame() override;
};

}  // namespace palisk
