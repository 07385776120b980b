#pragma once

#include <optional>

#include "engine/core/Reflection.h"

namespace palisk {

inline constexpr float kSilentDecibels = -80;

/// A fader that any number of sources are routed through.
struct MixerGroup {
    std::string name;
    std::string parameter;  // the name under which the mixer exposes `volume`
    float volume = 0;       // dB; kSilentDecibels and below is silence

    float Gain() const;
};
REFLECT(MixerGroup, name, parameter, volume);

/// A data asset: groups side by side, all feeding the output.
class SoundMixer : public Asset {
public:
    /// Null when no group has exactly that name.
    std::shared_ptr<MixerGroup> FindGroup(std::string_view name) const;
    /// In dB; nothing for an unknown name.
    std::optional<float> Parameter(std::string_view name) const;
    /// False for an unknown name.
    bool SetParameter(std::string_view name, float decibels);

    std::vector<std::shared_ptr<MixerGroup>> groups;

private:
    std::shared_ptr<MixerGroup> Find(std::string MixerGroup::*key, std::string_view value) const;
};

}  // namespace palisk
