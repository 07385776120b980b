// The loose pieces of broken things. Each removes itself after a few seconds of play, or when it has fallen out of the
// world, and may carry a particle trail that then dies down by itself.
#pragma once

#include "engine/core/Component.h"

namespace palisk {

class FragmentScript : public Component {
public:
    float timer = 3;  // seconds left
    bool hasEffect = false;

protected:
    /// With an effect the piece lives up to 1.9 s longer, whether or not a trail fits it.
    void Begin(std::string_view layerName, bool withEffect);
    /// Null for no trail. `bounds` are those of the piece's mesh, in the world.
    virtual Ref<SceneObject> MakeTrail(const Bounds& bounds) = 0;
    virtual void Remove();

private:
    void OnFrame() override;

    Ref<SceneObject> trail;
    bool emission = false;
};

/// A piece of scenery or of a vehicle. Small ones trail fire.
class DebrisScript : public FragmentScript {
public:
    void Initialize(bool hasEffectOverride = true) { Begin("Debris", hasEffectOverride); }

private:
    Ref<SceneObject> MakeTrail(const Bounds& bounds) override;
};

/// A piece of a soldier.
class DebrisGibScript : public FragmentScript {
public:
    /// One piece in two gets a trail.
    void Initialize() { Initialize(Random::Range(0, 2) == 0); }
    void Initialize(bool hasEffectOverride) { Begin("Debris", hasEffectOverride); }

private:
    Ref<SceneObject> MakeTrail(const Bounds& bounds) override;
};

/// A gib for templates to carry; it uses no pools.
class GibScript : public FragmentScript {
public:
    /// One piece in six gets a trail.
    void Initialize() { Initialize(Random::Range(0, 6) == 0); }
    void Initialize(bool hasEffectOverride) { Begin("Gibs", hasEffectOverride); }

private:
    Ref<SceneObject> MakeTrail(const Bounds& bounds) override;
    void Remove() override { Object()->Destroy(); }
};

}  // namespace palisk
