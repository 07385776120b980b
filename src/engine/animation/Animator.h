// A state machine that picks the clip to play. The graph is an asset; in data:
//
//     class: AnimatorGraph
//     bools: [Run]
//     triggers: [Fire]
//     floats: {FireSpeed: 1}
//     states:                                       # the first one is entered on enabling
//       - {name: Idle, clip: Animation/Idle}
//       - {name: Run, clip: Animation/Run, speed: 1.2}
//       - name: Fire
//         tag: Fire
//         speedParameter: FireSpeed
//         clip: {length: 0.3, tracks: {Gun: {position: [[0, 0, 0, -0.1], [0.3, 0, 0, 0]]}}, events: [[0, Fire]]}
//     transitions:                                  # the first that applies is taken, at most one a frame
//       - {to: Fire, when: [Fire], fade: 0}         # without `from`: from any state
//       - {from: [Idle], to: Run, when: [Run]}
//       - {from: [Run], to: Idle, when: ["!Run"], fade: 0.2}
//       - {from: [Fire], to: Idle, exitTime: 1}
//
// and on the object, `Animator: {graph: Animation/Soldier}`.
//
// A trigger stays set until a transition uses it or it is reset. A transition from any state re-enters the present one
// only when it waits for a trigger. The new state is the present one from the first frame of its fade, and the old
// clip sends no more events. A clip that does not loop holds its last pose while its normalised time runs on.
#pragma once

#include "engine/animation/Playback.h"
#include "engine/animation/Rig.h"

namespace palisk {

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // none: the rest pose
    std::string tag;
    float speed = 1;
    std::string speedParameter;  // a float that multiplies `speed`
};
REFLECT(AnimatorState, name, clip, tag, speed, speedParameter);

struct AnimatorTransition {
    std::vector<std::string> from;
    std::string to;
    std::vector<std::string> when;  // bools and triggers that must all be set; "!Name" for a bool that must be clear
    float exitTime = 0;             // plays of the present clip that must have passed
    float fade = 0.1f;              // seconds
};
REFLECT(AnimatorTransition, from, to, when, exitTime, fade);

class AnimatorGraph : public Asset {
public:
    std::vector<std::string> bools;
    std::vector<std::string> triggers;
    std::map<std::string, float> floats;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    /// Throws for a state or parameter that is named but not declared.
    void OnLoaded() override;

private:
    friend class Animator;

    /// A transition with its names resolved to bits: of states, and of the bools followed by the triggers.
    struct Rule {
        std::uint64_t from = 0, set = 0, clear = 0;
        int to = 0;
    };

    /// 0 and -1 for unknown names.
    std::uint64_t FlagBit(std::string_view name) const;
    int StateIndex(std::string_view name) const;

    std::vector<Rule> rules;
    std::uint64_t triggerBits = 0;
};

/// Parameters that the graph does not declare are ignored and read as false or 0, so that figures with fewer moves can
/// share the code that drives them.
class Animator : public Playback {
public:
    std::shared_ptr<AnimatorGraph> graph;

    void SetBool(std::string_view name, bool on);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name) { SetBool(name, true); }
    void ResetTrigger(std::string_view name) { SetBool(name, false); }
    const std::vector<std::string>& Triggers() const;
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    float GetFloat(const std::string& name) const;

    /// Enters a state, or restarts it, at once and from time 0. Takes "Fire" or "Base Layer.Fire"; warns for no state.
    void Play(std::string_view name, float fadeSeconds = 0);

    /// A nameless state when there is no graph.
    const AnimatorState& State() const;
    bool IsInState(std::string_view name) const { return State().name == name; }
    bool HasTag(std::string_view tag) const { return State().tag == tag; }
    /// Plays of the present state's clip so far; not clamped.
    float NormalizedTime() const { return rig.NormalizedTime(); }
    /// The asset name of the present clip; the state's name for a clip written in place; empty without a clip.
    std::string ClipName() const;

private:
    void OnEnable() override;
    bool Advance(float seconds) override;
    void Enter(int index, float fadeSeconds);
    void TakeTransition();

    Rig rig;
    int state = -1;
    std::uint64_t flags = 0;
    std::map<std::string, float> floats;  // those that were set
};

}  // namespace palisk
