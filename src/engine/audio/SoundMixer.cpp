/*
 * Looks up mixer groups by name or by exposed parameter, and turns their decibels into the factor
 * that sources are multiplied by.
 */
#include "engine/audio/SoundMixer.h"

namespace palisk {

REGISTER_CLASS(SoundMixer, Asset, groups);

// 0 dB gives 1, -20 dB gives 0.1, and -80 dB gives exactly 0 instead of 0.0001.
float MixerGroup::Gain() const { return volume <= kSilentDecibels ? 0 : std::pow(10.0f, volume / 20); }

// The member pointer picks the field to compare; empty entries are skipped and the first match
// wins.
std::shared_ptr<MixerGroup> SoundMixer::Find(std::string MixerGroup::*key, std::string_view value) const {
    for (const auto& group : groups) {
        if (group && (*group).*key == value) return group;
    }
    return nullptr;
}

std::shared_ptr<MixerGroup> SoundMixer::FindGroup(std::string_view name) const { return Find(&MixerGroup::name, name); }

std::optional<float> SoundMixer::Parameter(std::string_view name) const {
    const auto group = Find(&MixerGroup::parameter, name);
    return group ? std::optional(group->volume) : std::nullopt;
}

bool SoundMixer::SetParameter(std::string_view name, float decibels) {
    const auto group = Find(&MixerGroup::parameter, name);
    if (group) group->volume = decibels;
    return group != nullptr;
}

}  // namespace palisk
