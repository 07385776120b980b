#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

class Blinker;
class TimeManipulation;
namespace BlinkerTemplates {
struct Template;
}

/// Runs eased changes of the time scale, such as slow motion, and steps the blinkers.
class TimeLord : public Manager<TimeLord, Lifetime::Run> {
public:
    enum class EaseTypes { In, Out, Linear };

    /// The engine's three timing values.
    struct Timing {
        float timeScale = 1;
        float fixedDeltaTime = 0;
        float maximumDeltaTime = 0;

        static Timing InForce();
        void Apply() const;
    };

    // Both are recorded when the manager starts.
    Timing source;
    Timing original;

    /// Eases the time scale to a target over real seconds. The physics step follows, so slow motion stays smooth.
    static std::shared_ptr<TimeManipulation> Manipulate(float targetTimeScale, float duration, EaseTypes ease);
    static void RegisterTimeManipulation(std::shared_ptr<TimeManipulation> change);
    static void DeRegisterTimeManipulation(const TimeManipulation* change);
    /// Drop every running change and go back to the `source`, or the `original`, timing.
    static void ResetTime();
    static void ResetToDefault();

    static std::shared_ptr<Blinker> CreateBlinker(const BlinkerTemplates::Template& from);
    /// A registered blinker is stepped, if it asks to be, for as long as it lives.
    static void RegisterBlinker(Ref<Blinker> blinker);
    static void DeRegisterBlinker(Ref<Blinker> blinker);

    const std::vector<std::shared_ptr<TimeManipulation>>& TimeManipulations() const { return timeManipulations; }

private:
    void ResetTo(const Timing& timing);

    void OnManagerCreate() override { source = original = Timing::InForce(); }
    void OnFrame() override;

    std::vector<Ref<Blinker>> blinkers;
    std::vector<std::shared_ptr<TimeManipulation>> timeManipulations;  // in start order
};

/// One running change of the timing.
class TimeManipulation {
public:
    TimeManipulation(float targetTimeScale, float seconds, TimeLord::EaseTypes ease);
    /// True when it has arrived.
    bool Update(float realDelta);

    TimeLord::Timing current;  // where the curves start
    TimeLord::Timing target;
    float delay = 0;     // real seconds, as are the next two
    float duration = 0;  // so far
    float sourceDuration;
    TimeLord::EaseTypes easeType;
};

}  // namespace palisk
