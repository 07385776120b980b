#pragma once

#include <deque>
#include <functional>
#include <set>

#include "engine/core/Event.h"
#include "framework/game/GameHelpersData.h"
#include "phones/ScriptedPhone.h"
#include "playtest/Meter.h"
#include "playtest/Options.h"

namespace palisk {

class zAirConsoleUserProgressData;

/// One unpaced run of the real game on a fresh data folder, watched for everything that must not happen.
/// Scenarios may look at the scene to decide, but act only through `phones`.
class Playtest : public Tracked {
public:
    using Condition = std::function<bool()>;

    /// Thrown by Step when the stretch that was to be measured is over.
    struct StretchOver {};

    explicit Playtest(PlaytestOptions chosen);
    ~Playtest() override;

    const PlaytestOptions options;
    std::deque<ScriptedPhone> phones;
    Event<> OnFrame;  // before each frame

    /// Starts the title as the program does. `configure` changes the start-up switches before the first frame.
    void Boot(const std::string& title, const std::function<void(GameHelpersData&)>& configure = {});
    /// Joins the phones: as new players, or with the default progress as `edit` leaves it.
    void SeatPhones(const std::function<void(zAirConsoleUserProgressData&)>& edit = {});
    /// One more, which joins in the next frame.
    ScriptedPhone& AddPhone(std::string name, const std::function<void(zAirConsoleUserProgressData&)>& edit = {});
    /// The first phone, unless it has left.
    ScriptedPhone& Master();

    /// Lifts the limit of --minutes, and sets memory aside so that timing so long a run does not look like a leak.
    void PlanFor(float minutes);

    // These throw, which ends the run as failed, when the minutes are used up.
    void Step();
    void RunFor(float seconds);
    /// Also throws when the condition does not hold within that time.
    void RunUntil(std::string_view what, const Condition& condition, float seconds = 60);
    /// The same, with a tap every half second meanwhile.
    void TapUntil(std::string_view what, const Condition& done, const std::function<void()>& tap);

    /// A picture now, if the run takes any.
    void Shoot(std::string_view label);
    /// Printed once; the run goes on, and fails in the end.
    void Complain(const std::string& problem);

    static bool InPlay();
    float Minutes() const;
    bool Passed() const;
    Json Report(const std::string& outcome) const;

private:
    void StepMeter();
    void Inspect();
    void Inspect(const SceneObject& object, bool isWorld);
    void Photograph();

    std::filesystem::path dataFolder;
    std::set<std::string> problems;
    Meter meter;
    int frames = 0;
    std::optional<float> minutesAllowed = options.minutes;
    int framesOfPlay = 0;
    std::uint64_t stateHash = 14695981039346656037u;

    std::string shownPanel;
    int nextShotFrame = 0;
    int shotCount = 0;
};

}  // namespace palisk
