#pragma once

#include "engine/core/Component.h"
#include "playtest/sniper/Thumb.h"

namespace palisk {

/// Plays a post with a person's limits: it takes a moment to react, its aim is a little off, and it has one thumb.
/// It shoots at what moves from the wide view and scopes in on what stands still. In a lull it collects crates and
/// intel.
class ScriptedSniper {
public:
    struct Skill {
        float reaction;  // seconds, to anything new
        float error;     // times a practised player's
    };
    static constexpr Skill kPractised{0.4f, 1}, kClumsy{1.5f, 3.5f};

    ScriptedSniper(ScriptedPhone& with, Skill skill, std::uint64_t seed)
        : phone(with), skill(skill), thumb(with), random(seed) {}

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
    Skill skill;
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
