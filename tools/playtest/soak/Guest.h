#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace palisk {

class ScriptedPhone;

/// Someone at a party. Outside play they choose at random from what their phone shows; they can also misbehave.
class Guest {
public:
    /// Plays one frame on the pad.
    using Pilot = std::function<void()>;

    Guest(ScriptedPhone& with, Pilot inPlay, std::uint64_t seed)
        : phone(with), pilot(std::move(inPlay)), random(seed) {}

    /// Every frame. Guests who only behave always get the game going.
    void Behave();
    /// One act: leaving, returning, pausing, backing out, or sending what the page never would.
    void Misbehave();
    void Leave(float seconds);
    bool IsAway() const { return away; }
    void Return();

    bool idle = false;  // leaves the pad alone

private:
    void AnswerView(const std::string& view);
    void ChooseFrom(std::string_view list);
    void SendWrongEntry();
    std::vector<std::string> Listed(std::string_view list, bool onlyInReach) const;
    bool Chance(float share) { return random.Value() < share; }
    auto Pick(const auto& items) { return items[random.Range(0, int(std::size(items)))]; }

    ScriptedPhone& phone;
    Pilot pilot;
    RandomStream random;
    std::string lastChoice;
    bool away = false;
    float untilNextAct = 0;  // seconds
};

}  // namespace palisk
