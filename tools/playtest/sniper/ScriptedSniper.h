#pragma once

#include "engine/core/Component.h"
#include "playtest/sniper/Thumb.h"

namespace palisk {

/// Plays a post with a person's limits: it takes a moment to react, its aim is a little off, and it has one thumb.
/// It shoots at what moves from the wide view and scopes in on what stands still. In a lull it collects crates and
/// intel.
class ScriptedSniper {
public:
    ScriptedSniper(ScriptedPhone& with, std::uint64_t seed) : phone(with), thumb(with), random(seed) {}

    /// Every frame.
    void Play();

private:
    struct Mark {
        Ref<SceneObject> thing;
        Ref<SceneObject> part;  // the collider to aim at
        float urgency = 0;
        bool isStill = false;
        bool isArmoured = false;
    };

    std::vector<Mark> Survey() const;
    bool CanHit(const Mark& mark) const;
    void Reconsider();
    bool HoldsTheRightWeapon() const;
    void Engage();
    void Rest();
    void Tap(std::string_view button);

    ScriptedPhone& phone;
    Thumb thumb;
    RandomStream random;
    Ref<SniperScript> post;

    Mark mark;
    Vec2 aimError;        // in view heights
    float untilLook = 0;  // seconds, as are the next two
    float untilReaction = 0;
    float untilNextTap = 0;
    int lastAmmo = 0;
};

}  // namespace palisk
