/*
 * Runs a graph of states, each with a clip, on bit masks instead of names. AnimatorGraph::OnLoaded
 * checks the names and resolves every transition to a Rule, so it must run before an Animator uses
 * the graph. Setters only change flags and floats; Advance then takes at most one transition and
 * moves the rig on. Play and transitions both change state through Enter.
 */
#include "engine/animation/Animator.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace palisk {

REGISTER_CLASS(AnimatorGraph, Asset, bools, triggers, floats, states, transitions);
REGISTER_CLASS(Animator, Playback, graph);

namespace {

constexpr std::size_t kBits = 64;
constexpr std::string_view kLayerPrefix = "Base Layer.";

// The index must stay below 64, since a wider shift is undefined; OnLoaded enforces this for
// states and flags.
constexpr std::uint64_t Bit(std::size_t index) { return std::uint64_t(1) << index; }

void Require(bool holds, std::string_view complaint, std::string_view name) {
    if (!holds) throw std::runtime_error(fmt::format("animator graph: {} \"{}\"", complaint, name));
}

}  // namespace

std::uint64_t AnimatorGraph::FlagBit(std::string_view name) const {
    // Bools take the low bits and triggers follow: with bools [Run] and triggers [Fire], Run is 1
    // and Fire is 2. The order must match that of triggerBits.
    for (std::size_t i = 0; i < bools.size() + triggers.size(); ++i) {
        if ((i < bools.size() ? bools[i] : triggers[i - bools.size()]) == name) return Bit(i);
    }
    return 0;
}

int AnimatorGraph::StateIndex(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &AnimatorState::name);
    return found == states.end() ? -1 : int(found - states.begin());
}

void AnimatorGraph::OnLoaded() {
    Require(states.size() <= kBits && bools.size() + triggers.size() <= kBits, "over 64 states or flags in",
            AssetPath());
    for (const AnimatorState& state : states) {
        Require(state.speedParameter.empty() || floats.contains(state.speedParameter), "no float",
                state.speedParameter);
    }
    triggerBits = 0;
    for (std::size_t i = 0; i < triggers.size(); ++i) triggerBits |= Bit(bools.size() + i);

    const auto stateNamed = [&](const std::string& name) {
        Require(StateIndex(name) >= 0, "no state", name);
        return StateIndex(name);
    };
    rules.clear();
    for (const AnimatorTransition& transition : transitions) {
        // Rules are added in the order of the transitions, because TakeTransition uses one index
        // for both lists.
        Rule& rule = rules.emplace_back();
        rule.to = stateNamed(transition.to);
        for (const std::string_view condition : transition.when) {
            const bool negated = condition.starts_with('!');
            // The bool converts to 0 or 1, so this drops just the leading "!".
            const std::uint64_t bit = FlagBit(condition.substr(negated));
            Require(bit != 0, "no bool or trigger", condition);
            (negated ? rule.clear : rule.set) |= bit;
        }
        for (const std::string& name : transition.from) rule.from |= Bit(stateNamed(name));
        // Without a trigger, the target state is left out; otherwise a bool that stays set would
        // restart it every frame. A trigger is used up on entry, so there all states may qualify.
        if (transition.from.empty()) rule.from = (rule.set & triggerBits) ? ~std::uint64_t(0) : ~Bit(rule.to);
    }
}

void Animator::SetBool(std::string_view name, bool on) {
    // An undeclared name gives bit 0, which leaves the flags unchanged either way.
    const std::uint64_t bit = graph ? graph->FlagBit(name) : 0;
    flags = on ? flags | bit : flags & ~bit;
}

bool Animator::GetBool(std::string_view name) const { return graph && (flags & graph->FlagBit(name)); }

const std::vector<std::string>& Animator::Triggers() const {
    static const std::vector<std::string> none;
    return graph ? graph->triggers : none;
}

float Animator::GetFloat(const std::string& name) const {
    if (!graph || !graph->floats.contains(name)) return 0;
    const auto set = floats.find(name);
    // A value set on this Animator wins over the graph's default.
    return set != floats.end() ? set->second : graph->floats.at(name);
}

void Animator::Play(std::string_view name, float fadeSeconds) {
    if (name.starts_with(kLayerPrefix)) name.remove_prefix(kLayerPrefix.size());
    const int index = graph ? graph->StateIndex(name) : -1;
    if (index < 0) return Log::Warning(fmt::format("[Animator] {} has no state \"{}\".", Object()->Path(), name));
    Enter(index, fadeSeconds);
}

const AnimatorState& Animator::State() const {
    static const AnimatorState none;
    // The bounds check covers the time before the first Enter, when state is -1.
    return graph && state >= 0 && state < int(graph->states.size()) ? graph->states[state] : none;
}

std::string Animator::ClipName() const {
    const AnimatorState& present = State();
    if (!present.clip) return {};
    return present.clip->AssetName().empty() ? present.name : present.clip->AssetName();
}

void Animator::OnEnable() {
    // Enabling restarts the machine at the first state, but flags and floats keep what was set
    // before.
    state = -1;
    if (graph && !graph->states.empty()) Enter(0, 0);
    Wake();
}

bool Animator::Advance(float seconds) {
    if (!graph || graph->states.empty()) return true;
    if (state < 0) Enter(0, 0);  // the graph was given after enabling
    // Going first lets a newly entered state's clip advance in this same frame.
    TakeTransition();
    const AnimatorState& present = State();
    rig.Advance(*this, seconds,
                present.speed * (present.speedParameter.empty() ? 1 : GetFloat(present.speedParameter)));
    return true;
}

void Animator::Enter(int index, float fadeSeconds) {
    // The index must be set first, because State() reads it to find the clip.
    state = index;
    rig.Start(State().clip, fadeSeconds);
}

void Animator::TakeTransition() {
    for (std::size_t i = 0; i < graph->rules.size(); ++i) {
        const AnimatorGraph::Rule& rule = graph->rules[i];
        // Needs a valid state, which Advance ensures. All bits of set must be on and all bits of
        // clear off.
        if (!(rule.from & Bit(state)) || (flags & rule.set) != rule.set || (flags & rule.clear)) continue;
        const AnimatorTransition& transition = graph->transitions[i];
        // A transition still waiting for its exit time leaves its trigger set and lets later ones
        // have their turn.
        if (NormalizedTime() < transition.exitTime) continue;
        // Only the triggers this rule asked for are used up; bools and other triggers stay.
        flags &= ~(rule.set & graph->triggerBits);
        return Enter(rule.to, transition.fade);
    }
}

}  // namespace palisk
